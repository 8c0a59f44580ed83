// Arbitrary bytes as the services config (config/services.json), as the build's file and as the data
// folder's file over the shipped one.
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::Judge(fuzz_support::LoadServiceConfig({data, size}, fuzz_support::ScratchFolder()));
}
