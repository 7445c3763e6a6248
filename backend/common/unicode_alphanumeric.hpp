#pragma once

namespace korvanta {

// Unicode letters and numbers in the wide sense: the property Alphabetic (letters, letter numbers
// and the marks that spell vowels and the like) or a number category (Nd, Nl, No).
bool is_unicode_alphanumeric(char32_t code_point);

}  // namespace korvanta
