// Arbitrary bytes as the remote configuration's answer, fetched over loopback HTTP and applied.
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::Judge(fuzz_support::LoadRemoteConfigResponse({data, size}));
}
