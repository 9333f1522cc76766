// The web build fetches nothing itself: a page's requests are the browser's, under its own
// rules, and the game works without the answers.
#include "services/config/HttpsFetch.h"

FetchResult HttpsGet(const std::string& url, const FetchOptions&) {
    FetchResult r;
    r.error = "the web build does not fetch " + url;
    return r;
}
