// IMAP folder names as the server writes them: non-ASCII letters travel in modified UTF-7 ("&AOQ-" for "ä").

const shiftedRun = /&([A-Za-z0-9+,]*)-/g;

function decodeRun(run: string): string | null {
  let base64 = run.replace(/,/g, "/");
  while (base64.length % 4 !== 0) base64 += "=";
  let bytes: string;
  try {
    bytes = atob(base64);
  } catch {
    return null; // not base64: the run stays as written
  }
  let text = "";
  for (let i = 0; i + 1 < bytes.length; i += 2) text += String.fromCharCode((bytes.charCodeAt(i) << 8) | bytes.charCodeAt(i + 1));
  return text;
}

/** The folder name with each shifted run decoded; "&-" is a plain "&". */
export function decodeImapFolderName(name: string): string {
  return name.replace(shiftedRun, (whole, run: string) => (run === "" ? "&" : (decodeRun(run) ?? whole)));
}
