// Borrowed wrappers made from raw handles by FromHandle, and their cleanup.
#pragma once

#include <memory>
#include <unordered_map>

// One wrapper per handle; Clear empties each wrapper's handle before deleting
// it, so a borrowed handle is never destroyed.
template <class Wrapper, class Handle, Handle Wrapper::*Member>
class TempMap {
 public:
  TempMap() = default;
  ~TempMap() { Clear(); }
  TempMap(const TempMap&) = delete;
  TempMap& operator=(const TempMap&) = delete;

  Wrapper* Get(Handle handle) {
    std::unique_ptr<Wrapper>& slot = m_wrappers[handle];
    if (!slot) {
      slot = std::make_unique<Wrapper>();
      (*slot).*Member = handle;
    }
    return slot.get();
  }

  void Clear() {
    for (auto& entry : m_wrappers) (*entry.second).*Member = nullptr;
    m_wrappers.clear();
  }

 private:
  std::unordered_map<Handle, std::unique_ptr<Wrapper>> m_wrappers;
};

// Deletes the calling thread's borrowed wrappers; the modal loop calls it when
// its queue is empty and no message handler is running.
void AfxDeleteTempMaps();
void AfxDeleteTempDCMap();

// How many of our window procedures are running on this thread.
int AfxHandlerDepth();
