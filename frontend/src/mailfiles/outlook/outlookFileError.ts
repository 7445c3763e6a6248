// The failure of an Outlook file the readers refuse (an old ANSI or a strongly encrypted PST).

/** An Outlook file the readers refuse; the store answers its reason. */
export class OutlookFileError extends Error {
  readonly reason: "outlook-ansi" | "outlook-encrypted";

  constructor(reason: "outlook-ansi" | "outlook-encrypted") {
    super(reason);
    this.name = "OutlookFileError";
    this.reason = reason;
  }
}
