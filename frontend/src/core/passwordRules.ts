// The length rule for passwords that protect data leaving the program (saved-job exports, encrypted
// archives): at least 8 Unicode code points, so that a character outside the basic plane counts once.

export const MIN_PASSWORD_CHARACTERS = 8;

export function countCharacters(text: string): number {
  let count = 0;
  for (const _ of text) count++;
  return count;
}

export function isLongEnoughPassword(text: string): boolean {
  return countCharacters(text) >= MIN_PASSWORD_CHARACTERS;
}
