// A text kept as what it says rather than as words: it is worded in the language it is drawn in, so that it
// follows a change of language while it is shown.
export type Wording = (locale: string) => string;
