#!/usr/bin/python3
"""Reads the program's manifest with an XML parser and checks what Windows reads from it.

A manifest Windows cannot read stops the program from starting ("side-by-side configuration
is incorrect"), so every element is checked in its documented namespace."""
import sys
import xml.etree.ElementTree as ET

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
WS2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
WS2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}

failures = []


def check(what, ok):
    if not ok:
        failures.append(what)


raw = open(sys.argv[1], "rb").read()
check("UTF-8 without a byte-order mark", not raw.startswith(b"\xef\xbb\xbf"))
root = ET.fromstring(raw)
check("root is asm.v1 assembly, manifestVersion 1.0",
      root.tag == ASM_V1 + "assembly" and root.get("manifestVersion") == "1.0")

controls = [a for a in root.iter(ASM_V1 + "assemblyIdentity")
            if a.get("name") == "Microsoft.Windows.Common-Controls"]
check("one Common-Controls dependency", len(controls) == 1)
for a in controls:
    check("Common-Controls 6.0.0.0, win32, key 6595b64144ccf1df, any processor and language",
          (a.get("type"), a.get("version"), a.get("publicKeyToken"), a.get("processorArchitecture"), a.get("language"))
          == ("win32", "6.0.0.0", "6595b64144ccf1df", "*", "*"))
check("Common-Controls under dependency/dependentAssembly",
      root.find(ASM_V1 + "dependency/" + ASM_V1 + "dependentAssembly/" + ASM_V1 + "assemblyIdentity") is not None)

level = root.find(ASM_V3 + "trustInfo/" + ASM_V3 + "security/" + ASM_V3 + "requestedPrivileges/" +
                  ASM_V3 + "requestedExecutionLevel")
check("requestedExecutionLevel asInvoker without uiAccess",
      level is not None and level.get("level") == "asInvoker" and level.get("uiAccess") == "false")

ids = [os.get("Id") for os in root.iter(COMPAT + "supportedOS")]
check("supportedOS for Windows 7 to 11, each once", sorted(ids) == sorted(SUPPORTED_OS))
check("supportedOS under compatibility/application",
      len(root.findall(COMPAT + "compatibility/" + COMPAT + "application/" + COMPAT + "supportedOS")) == len(ids))

settings = root.find(ASM_V3 + "application/" + ASM_V3 + "windowsSettings")
check("asm.v3 application/windowsSettings", settings is not None)
if settings is not None:
    aware = settings.find(WS2005 + "dpiAware")
    awareness = settings.find(WS2016 + "dpiAwareness")
    check("dpiAware true/pm (Windows 8.1 and older Windows 10)", aware is not None and aware.text == "true/pm")
    check("dpiAwareness PerMonitorV2, then PerMonitor",
          awareness is not None and [v.strip() for v in awareness.text.split(",")] == ["PerMonitorV2", "PerMonitor"])

for f in failures:
    print("FAIL: %s" % f)
print("manifest: %d checks failed" % len(failures) if failures else "manifest: ok")
sys.exit(1 if failures else 0)
