#pragma once
#include <webkit2/webkit2.h>

#include <map>
#include <string>

namespace korvanta {

// Answers a request of the page scheme (event-loop thread only).
void finish_scheme_request(WebKitURISchemeRequest* request, int status, const std::string& content_type,
                           std::string body, const std::map<std::string, std::string>& headers = {});
// The same with a body already held by GLib (taken over).
void finish_scheme_request(WebKitURISchemeRequest* request, int status, const std::string& content_type, GBytes* body,
                           const std::map<std::string, std::string>& headers = {});

}  // namespace korvanta
