// Platform calls over the device store that answer a failure value and set
// the last error (the object store, the notification service).
#pragma once
#include <windows.h>

#include "store/fault.h"

namespace pocket::kernel {

// A call during which the store failed answers `failure`, with the error of
// a damaged store or of the read or write that failed: a damaged store never
// reads as a missing database, record or registration, nor as the end of a
// scan.
template <typename Result, typename Call>
Result StoreCall(Result failure, Call call) {
  return store::Watched(call, [failure](const store::Fault& fault) {
    SetLastError(fault.damaged() ? ERROR_FILE_CORRUPT : fault.writing() ? ERROR_WRITE_FAULT : ERROR_READ_FAULT);
    return failure;
  });
}

}  // namespace pocket::kernel
