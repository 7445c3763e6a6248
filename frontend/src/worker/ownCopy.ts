// Strings the store keeps for the life of a file, copied out of the texts they were cut from.

/**
 * The same text in memory of its own. A cut of a string (`slice`, a regular expression's match, a
 * lower-cased text that was lower case already) may keep the whole string it was cut from alive, so a
 * short sender name can hold a message of megabytes. Joining two pieces of it makes the engine copy
 * the characters into one flat string, which holds nothing else (a cut of a joined string would be a
 * second object beside the copy it keeps whole). Texts shorter than 13 characters are copied when cut
 * anyway.
 */
export const ownCopy = (text: string): string => (text.length < 13 ? text : [text.slice(0, 1), text.slice(1)].join(""));
