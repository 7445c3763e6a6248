#pragma once

namespace korvanta {

class GtkDesktop;

// Serves the program's own scheme: every embedded page from the table, decompressed, with the
// content type of its extension and, for HTML documents, the content security policy whose
// "script-src" carries the document's inline-script hashes. POST requests to "/__ipc/<command>"
// are the command channel of workers and of raw-byte commands: a JSON body carries the
// arguments, any other body is handed to the command as raw bytes with the request headers.
void register_page_scheme(GtkDesktop& desktop);

}  // namespace korvanta
