/*
 * Joins labels, values and details by filling the placeholders of a form that depends on the
 * language. A caller first gets the forms from text_forms and then passes them to the joining
 * functions, which share one filling routine and keep no state.
 */
#include "texts/text_forms.hpp"

#include "texts/page_texts.hpp"
#include "texts/report_texts.hpp"

namespace korvanta {
namespace {

using page_texts::page_text;

consteval TextForms forms_of(std::string_view language) {
  return {page_text(language, "format.labelled"), page_text(language, "format.bracketed")};
}

// The form with its two placeholders filled in one pass, so that a value holding a placeholder's
// name stays as it is.
std::string filled(std::string_view form, std::string_view first, std::string_view first_value,
                   std::string_view second, std::string_view second_value) {
  std::string out;
  // Each round takes at least one byte off the form, so the loop ends; an empty placeholder would
  // match without removing anything and never finish.
  while (!form.empty()) {
    if (form.starts_with(first)) {
      out += first_value;
      form.remove_prefix(first.size());
    } else if (form.starts_with(second)) {
      out += second_value;
      form.remove_prefix(second.size());
    } else {
      // Copying byte by byte keeps multi-byte UTF-8 characters whole, as their bytes stay in
      // order.
      out += form.front();
      form.remove_prefix(1);
    }
  }
  return out;
}

// In the order of in_language's arguments.
constexpr TextForms kForms[] = {forms_of("en"), forms_of("de"), forms_of("fr"),
                                forms_of("es"), forms_of("tr"), forms_of("zh")};

}  // namespace

const TextForms& text_forms(std::string_view language) {
  return in_language(language, kForms[0], kForms[1], kForms[2], kForms[3], kForms[4], kForms[5]);
}

std::string labelled(const TextForms& forms, std::string_view label, std::string_view value) {
  return filled(forms.labelled, "{label}", label, "{value}", value);
}

std::string label_mark(const TextForms& forms, std::string_view label) {
  // An empty value leaves only the mark: "{label}: {value}" with "Created" gives "Created: ", and
  // the loop then cuts the blank.
  std::string mark = labelled(forms, label, "");
  while (!mark.empty() && mark.back() == ' ') mark.pop_back();
  return mark;
}

std::string bracketed(const TextForms& forms, std::string_view text, std::string_view detail) {
  return filled(forms.bracketed, "{text}", text, "{detail}", detail);
}

}  // namespace korvanta
