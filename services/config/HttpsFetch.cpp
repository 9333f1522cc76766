/*
 * Performs one blocking GET on a fresh curl handle and folds the outcome into a FetchResult. Other
 * schemes are turned down before a handle exists; curl then hands the body piece by piece to
 * Write, which appends it to the result through a Sink. Afterwards the size cap, curl's code and
 * the HTTP status are checked in that order, and the body is kept only if all three pass.
 */
#include "services/config/HttpsFetch.h"

#include <curl/curl.h>

#include <mutex>

namespace {

struct Sink {
    std::string* body;
    size_t cap;
    bool overflow = false;
};

size_t Write(char* data, size_t size, size_t n, void* user) {
    auto* s = static_cast<Sink*>(user);
    const size_t len = size * n;
    // Tested before appending, so the body never passes the cap: with 60000 of 65536 bytes held, a
    // piece of 5536 fits and one of 5537 stops the transfer.
    if (s->body->size() + len > s->cap) {
        s->overflow = true;
        return 0;  // aborts the transfer
    }
    s->body->append(data, len);
    return len;
}

}  // namespace

FetchResult HttpsGet(const std::string& url, const FetchOptions& o) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    FetchResult r;
    if (url.rfind("https://", 0) != 0) {
        r.error = "refusing " + url + ": only https:// is fetched";
        return r;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        r.error = "curl_easy_init failed";
        return r;
    }
    Sink sink{&r.body, o.maxBytes};
    char err[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, o.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(o.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(o.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // safe on a worker thread
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Glimmerpop");
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(c);
    // Comes before rc, because the short count from Write also makes curl report a write error,
    // which would hide the real reason.
    if (sink.overflow) {
        r.error = url + ": larger than " + std::to_string(o.maxBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        r.error = url + ": " + (err[0] ? err : curl_easy_strerror(rc));
    } else if (r.status != 200) {
        r.error = url + ": HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    if (!r.ok) r.body.clear();
    return r;
}
