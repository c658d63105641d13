// The process's table of kernel object handles. A service derives its object
// from KernelObject, hands it to AddHandle, and finds it again with
// FromHandle<T>; CloseHandle destroys it.
#pragma once
#include <windows.h>

#include <memory>

namespace pocket::kernel {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::unique_ptr<KernelObject> object);
// The live object behind handle, or nullptr when the handle is not one of
// ours or not of type T.
KernelObject* LookupHandle(HANDLE handle);
template <class T>
T* FromHandle(HANDLE handle) {
  return dynamic_cast<T*>(LookupHandle(handle));
}

}  // namespace pocket::kernel
