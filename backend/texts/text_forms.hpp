#pragma once
// How each language joins a label and its value and puts a detail in brackets, in the page
// dictionary's own forms ("Result: …", "Résultat : …", "结果：…"; "INBOX (3)", "收件箱（3）").
#include <string>
#include <string_view>

namespace korvanta {

struct TextForms {
  std::string_view labelled;   // "{label}" and "{value}"
  std::string_view bracketed;  // "{text}" and "{detail}"
};

// The forms of "de", "fr", "es", "tr" or "zh" (exact); English for every other code.
const TextForms& text_forms(std::string_view language);

// The label and its value joined.
std::string labelled(const TextForms& forms, std::string_view label, std::string_view value);

// The label with its mark, without the blank that comes before a value ("Created:", "创建时间：").
std::string label_mark(const TextForms& forms, std::string_view label);

// The text with its detail in brackets.
std::string bracketed(const TextForms& forms, std::string_view text, std::string_view detail);

}  // namespace korvanta
