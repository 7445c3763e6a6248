#pragma once
// The texts of the browser sign-in in six languages: the result page the browser shows after its
// redirect, and the failure when no redirect came in time.
#include <string_view>

namespace korvanta {

struct SignInTexts {
  std::string_view success_title;
  std::string_view success_message;
  std::string_view failure_title;
  std::string_view failure_message;
  std::string_view timed_out;
};

// The texts of "de", "fr", "es", "tr" or "zh" (exact); English for every other code.
const SignInTexts& sign_in_texts(std::string_view language);

}  // namespace korvanta
