#include "accounts/redirect_page.hpp"

#include <fmt/format.h>

#include "texts/sign_in_texts.hpp"

namespace korvanta {

std::string redirect_result_page(SignInOutcome outcome, std::string_view locale) {
  const bool success = outcome == SignInOutcome::Succeeded;
  const SignInTexts& t = sign_in_texts(locale);
  return fmt::format(
      "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n<title>Korvanta</title>\n<style>\n"
      "*{{margin:0;padding:0;box-sizing:border-box}}\n"
      "body{{font-family:-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;min-height:100vh;display:flex;"
      "align-items:center;justify-content:center;background:#fafafa;color:#1f2937}}\n"
      ".card{{text-align:center;padding:48px 40px;max-width:380px}}\n"
      ".icon{{width:56px;height:56px;border-radius:50%;background:{};color:#fff;display:flex;align-items:center;"
      "justify-content:center;margin:0 auto 20px;font-size:28px}}\n"
      "h1{{font-size:14px;letter-spacing:0.12em;text-transform:uppercase;color:#2563eb;font-weight:500;"
      "margin-bottom:16px}}\n"
      "h2{{font-size:20px;font-weight:600;margin-bottom:8px}}\n"
      "p{{font-size:14px;color:#6b7280;line-height:1.5}}\n"
      "</style>\n</head>\n<body>\n<div class=\"card\">\n<div class=\"icon\">{}</div>\n<h1>KORVANTA</h1>\n"
      "<h2>{}</h2>\n<p>{}</p>\n</div>\n<script>setTimeout(()=>window.close(),4000)</script>\n</body>\n</html>\n",
      success ? "#2563eb" : "#dc2626", success ? "&#10003;" : "&#10007;", success ? t.success_title : t.failure_title,
      success ? t.success_message : t.failure_message);
}

std::string redirect_result_answer(SignInOutcome outcome, std::string_view locale) {
  std::string page = redirect_result_page(outcome, locale);
  return fmt::format(
      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n{}",
      page.size(), page);
}

}  // namespace korvanta
