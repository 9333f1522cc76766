#pragma once
// One HTTPS GET with libcurl: https only, the peer's certificate and name verified, no
// redirects, a short timeout and a size cap. Blocking: run it off the frame loop.
#include <string>

struct FetchResult {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;  // why not ok
};

struct FetchOptions {
    int timeoutSeconds = 5;
    /// A certificate bundle to trust instead of the system's; empty keeps the system's.
    std::string caFile;
    size_t maxBytes = 64 * 1024;
};

FetchResult HttpsGet(const std::string& url, const FetchOptions& options);
