// CObject and CRuntimeClass: the class records of DECLARE_DYNAMIC and IMPLEMENT_DYNAMIC.
#pragma once

#include <windows.h>

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serializable
  CObject* (*m_pfnCreateObject)();  // null: cannot be created by name
  CRuntimeClass* m_pBaseClass;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)            \
 public:                                       \
  static CRuntimeClass class##class_name;      \
  CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                       \
  CRuntimeClass class_name::class##class_name = {                            \
      #class_name, sizeof(class_name), 0xFFFF, nullptr,                      \
      RUNTIME_CLASS(base_class_name)};                                       \
  CRuntimeClass* class_name::GetRuntimeClass() const {                       \
    return RUNTIME_CLASS(class_name);                                        \
  }

class CObject {
 public:
  static CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

 protected:
  CObject() = default;
};
