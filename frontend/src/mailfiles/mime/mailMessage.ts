// The records every format reader fills: a message as the list shows it, as the reading pane shows it,
// and as its EML bytes.

/** One message as the list shows it. */
export interface MessageSummary {
  id: number;
  folderId: string;
  from: string;
  fromAddress: string;
  to: string;
  subject: string;
  /** Milliseconds since 1970-01-01 UTC; 0 when unknown. */
  date: number;
  size: number;
  maybeAttachments: boolean;
}

export interface MailAddress {
  name: string;
  address: string;
}

export interface MessageAttachment {
  name: string;
  mimeType: string;
  size: number;
  contentId?: string;
  inline: boolean;
  data: Uint8Array;
}

export interface LoadedMessage {
  header: MessageSummary;
  fromList: MailAddress[];
  toList: MailAddress[];
  ccList: MailAddress[];
  bodyNote?: "rtf" | "preview";
  html?: string;
  text?: string;
  attachments: MessageAttachment[];
}

export interface RawMessage {
  bytes: Uint8Array;
  truncated: boolean;
  generated: boolean;
}
