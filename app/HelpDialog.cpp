// The help window: one read-only text, shipped inside the program, and a Close button.
#include "HelpDialog.h"

#include <string>

#include "AboutDialog.h"

// Shows a modal help window whose text is put together at run time. ShowHelp builds the dialog on
// the stack, and DoModal creates the window, which leads to OnInitDialog filling the text control
// from HelpText. The flag s_bOpen spans all of this, so that a second request made meanwhile
// returns at once.
bool HelpDialog::s_bOpen = false;

BEGIN_MESSAGE_MAP(HelpDialog, CDialog)
END_MESSAGE_MAP()

HelpDialog::HelpDialog(CWnd* pParent) : CDialog(IDD_HELP, pParent) {}

void HelpDialog::ShowHelp() {
  // F1 pressed in the help window itself asks again.
  if (s_bOpen) return;
  // Set before DoModal, whose message loop can bring F1 back here while this call is still on the
  // stack.
  s_bOpen = true;
  HelpDialog dlg;
  dlg.DoModal();
  // Reached however DoModal ends, also when no window could be created; left set, the flag would
  // turn away later requests.
  s_bOpen = false;
}

CString HelpDialog::HelpText() {
  // The range 0 to 10 and the value name FractionalDigits repeat constants of ConverterDialog.cpp
  // and must change with them.
  std::string text =
      "Type one latitude or longitude in the Input field, in any of these notations, and press "
      "Enter: the five fields below show it as degrees, minutes and seconds, as degrees and "
      "minutes, as degrees, and in Flight Simulator's SIF48 and ANGL48 encodings.\r\n"
      "\r\n"
      "NOTATIONS\r\n"
      "- Decimal degrees: 45.5043   -33.86\r\n"
      "- Degrees and minutes: 45 30.2583   S33 51.5983\r\n"
      "- Degrees, minutes and seconds: N 45 30 15.5   45:30:15.5\r\n"
      "- Separate the fields with blanks or the marks : * ' and \" as in 45*30'15.5\"\r\n"
      "- South and west are negative: a leading minus sign, or the letters N, S, E or W "
      "anywhere: W 122 25 9.9   122 25 9.9 W\r\n"
      "- Text that cannot be read shows as zero in all five fields.\r\n"
      "\r\n"
      "KEYS\r\n"
      "- Enter or Tab: the next field; the input is converted when it loses the focus.\r\n"
      "- Shift+Enter or Shift+Tab: the field before.\r\n"
      "- Alt+I: the Input field. Alt+C: Convert. Alt+A: About. Alt+Q: Quit.\r\n"
      "- The arrows beside Fractional Digits step the digits from 0 to 10.\r\n"
      "- Escape or the close box: end without storing the digits. F1: this help.\r\n"
      "\r\n"
      "THE DIGITS SETTING\r\n"
      "Fractional Digits (0 to 10) sets the decimals of the three degree notations. Quit stores "
      "it for your user in the registry, value FractionalDigits under "
      "HKEY_CURRENT_USER\\Software\\halvern\\";
  // SetRegistryKey ends the settings key with the application's name, so the path is completed
  // from that name here.
  text += AfxGetAppName();
  text += " (the program's file name), and the next start reads it. Delete that key to remove "
          "the setting.\r\n"
          "\r\n"
          "ABOUT\r\n"
          "The About box links to ";
  text += MakerAddress;
  text += "\r\n";
  return CString(text.c_str());
}

// FALSE: the focus is put on Close here, so that the text is not shown all selected.
BOOL HelpDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetDlgItemTextA(m_hWnd, IDC_HELP_TEXT, HelpText());
  ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
  return FALSE;
}
