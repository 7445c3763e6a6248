#pragma once
// The small HTML page the browser shows after the sign-in's redirect, and the HTTP answer that
// carries it.
#include <string>
#include <string_view>

namespace korvanta {

// What the sign-in in the browser came to, as its page tells it.
enum class SignInOutcome { Failed, Succeeded };

// The page in the language of the locale: "de", "fr", "es", "tr" and "zh" choose theirs, every
// other locale English.
std::string redirect_result_page(SignInOutcome outcome, std::string_view locale);

// The whole HTTP answer that carries the page; the connection closes after it.
std::string redirect_result_answer(SignInOutcome outcome, std::string_view locale);

}  // namespace korvanta
