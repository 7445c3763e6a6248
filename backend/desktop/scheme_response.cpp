/*
 * Wraps a status, headers and a body held in memory into one WebKit response and finishes the
 * request with it. The text overload turns its body into GBytes and calls the other one, which
 * gives up the reference it was handed, so a caller must not use or release the bytes afterwards.
 */
#include "desktop/scheme_response.hpp"

#include "desktop/owned_bytes.hpp"

namespace korvanta {

void finish_scheme_request(WebKitURISchemeRequest* request, int status, const std::string& content_type,
                           std::string body, const std::map<std::string, std::string>& headers) {
  finish_scheme_request(request, status, content_type, owned_bytes(std::move(body)), headers);
}

void finish_scheme_request(WebKitURISchemeRequest* request, int status, const std::string& content_type, GBytes* bytes,
                           const std::map<std::string, std::string>& headers) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* response_headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(response_headers, "Content-Type", content_type.c_str());
  for (const auto& [name, value] : headers) soup_message_headers_append(response_headers, name.c_str(), value.c_str());
  // The response takes over the headers, which is why they are not released below with the
  // response, the stream and the bytes.
  webkit_uri_scheme_response_set_http_headers(response, response_headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace korvanta
