// The reading pane of the mail view: the selected message's header, its attachments to save, its body made
// safe in a sandboxed frame with remote content blocked until the user allows it, and its source text.
import { Paperclip } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { countedText } from "../../core/format";
import { translate } from "../../core/i18n";
import type { LoadedMessage, MessageAttachment, RawMessage } from "../../worker/protocol";
import { messageSizeText } from "../mail/viewerFormats";
import { buildFrameDocument, escapeHtml, FRAME_SANDBOX, plainTextBlock } from "./frameDocument";
import { takeLinks } from "./frameLinks";
import { headerRows, readErrorText } from "./messageHeader";
import { resolveCidImages, sanitizeMailHtml } from "./safeHtml";
import { attachmentSaveName, sourceFileName } from "./saveNames";

export const SOURCE_LIMIT_BYTES = 2_097_152;
export const COPIED_MS = 2_000;
const MIN_FRAME_PX = 80;
const FIRST_FRAME_PX = 200;

export type ReadingMode = "view" | "source";

export interface ReaderSource {
  loadMessage(id: number): Promise<LoadedMessage>;
  loadRaw(id: number, maxBytes?: number): Promise<RawMessage>;
}

export interface ReadingPaneProps {
  source: ReaderSource;
  messageId: number | null;
  mode: ReadingMode;
  onMode: (mode: ReadingMode) => void;
  /** The interface language, and the language tag for dates and numbers. */
  locale: string;
  tag: string;
  saveFile: (name: string, bytes: Uint8Array, type: string) => Promise<void>;
  copyText: (text: string) => Promise<boolean>;
  /** Shows the mail view's error notice with a title and a text. */
  onError: (title: string, text: string) => void;
}

/** The frame's document for a message: its HTML made safe, else its text, else the no-text line. */
export function messageDocument(message: LoadedMessage, remoteAllowed: boolean, noText: string): { document: string; blocked: number } {
  if (message.html !== undefined) {
    const safe = sanitizeMailHtml(resolveCidImages(message.html, message.attachments), remoteAllowed);
    return { document: buildFrameDocument(safe.html, remoteAllowed), blocked: safe.blocked };
  }
  const body = message.text !== undefined ? plainTextBlock(message.text) : `<p>${escapeHtml(noText)}</p>`;
  return { document: buildFrameDocument(body, false), blocked: 0 };
}

/** A load of `load(id)` for the shown id; answers for an id no longer shown are dropped. */
function useLoaded<T>(id: number | null, load: (id: number) => Promise<T>) {
  const [state, setState] = useState<{ id: number; value?: T; failed?: boolean } | null>(null);
  useEffect(() => {
    if (id === null) return;
    let current = true;
    setState({ id });
    load(id).then(
      (value) => current && setState({ id, value }),
      () => current && setState({ id, failed: true }),
    );
    return () => {
      current = false;
    };
  }, [id]); // a new id starts a new load
  return state?.id === id ? state : null;
}

/**
 * The height of a frame's content: its body's with the body's margins. The document's own scroll height is
 * never below the frame's height, so a frame sized by it could grow but never shrink.
 */
export function contentHeight(doc: Document): number | null {
  const { body } = doc;
  if (!body) return null;
  const style = doc.defaultView?.getComputedStyle(body);
  const margins = (parseFloat(style?.marginTop ?? "") || 0) + (parseFloat(style?.marginBottom ?? "") || 0);
  return Math.ceil(body.scrollHeight + margins);
}

function BodyFrame({ document, title }: { document: string; title: string }) {
  const frame = useRef<HTMLIFrameElement>(null);
  const [height, setHeight] = useState(FIRST_FRAME_PX);
  const links = useRef<() => void>(() => {});
  useEffect(() => () => links.current(), []);
  const measure = () => {
    const inner = frame.current?.contentDocument;
    const measured = inner ? contentHeight(inner) : null;
    if (measured !== null) setHeight(Math.max(MIN_FRAME_PX, measured));
  };
  useEffect(() => {
    const inner = frame.current?.contentDocument?.body;
    if (!inner || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(inner);
    return () => observer.disconnect();
  });
  return (
    <iframe
      ref={frame}
      title={title}
      sandbox={FRAME_SANDBOX}
      referrerPolicy="no-referrer"
      srcDoc={document}
      scrolling="no"
      style={{ width: "100%", height, border: 0 }}
      data-testid="reader-frame"
      onLoad={() => {
        measure();
        const inner = frame.current?.contentDocument;
        links.current();
        links.current = inner ? takeLinks(inner) : () => {};
      }}
    />
  );
}

function Attachments({ list, locale, onSave }: { list: readonly MessageAttachment[]; locale: string; onSave: (a: MessageAttachment) => void }) {
  if (list.length === 0) return null;
  return (
    <section data-testid="reader-attachments" className="flex flex-col gap-1">
      <h3 className="font-medium">{`${translate(locale, "viewer.attachments")} (${list.length})`}</h3>
      <ul className="flex flex-wrap gap-2">
        {list.map((attachment, i) => (
          <li key={i} className="flex items-center gap-1 text-sm">
            <Paperclip size={14} aria-hidden="true" />
            <span>{attachment.name}</span>
            <span>{messageSizeText(attachment.size, locale)}</span>
            <button type="button" className="btn-secondary" aria-label={translate(locale, "viewer.downloadNamed", { name: attachment.name })} onClick={() => onSave(attachment)}>
              {translate(locale, "viewer.download")}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}

function MessageView({ message, props }: { message: LoadedMessage; props: ReadingPaneProps }) {
  const { locale, tag } = props;
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const [remoteAllowed, setRemoteAllowed] = useState(false);
  const subject = message.header.subject || t("viewer.noSubject");
  const { document, blocked } = messageDocument(message, remoteAllowed, t("viewer.noContent"));
  const save = (attachment: MessageAttachment) =>
    props.saveFile(attachmentSaveName(attachment.name), attachment.data, attachment.mimeType).catch(() => props.onError(t("viewer.noticeReadErrorTitle"), readErrorText(locale)));
  return (
    <article className="flex flex-col gap-3" data-testid="reader-message">
      <h2 className="text-lg font-semibold">{subject}</h2>
      <dl className="grid grid-cols-[auto_1fr] gap-x-4 text-sm">
        {headerRows(message, locale, tag).map(([label, value]) => (
          <div key={label} className="contents">
            <dt className="font-medium">{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <Attachments list={message.attachments.filter((a) => !a.inline)} locale={locale} onSave={(a) => void save(a)} />
      {message.bodyNote && <p className="notice notice-info" data-testid="reader-note">{t(message.bodyNote === "rtf" ? "viewer.rtfOnlyNote" : "viewer.previewOnlyNote")}</p>}
      {blocked > 0 && !remoteAllowed && (
        <div className="notice notice-info flex items-center gap-2" data-testid="reader-blocked">
          <span>{countedText("viewer.imagesBlocked", blocked, locale)}</span>
          <button type="button" className="btn-secondary" onClick={() => setRemoteAllowed(true)}>{t("viewer.loadImages")}</button>
        </div>
      )}
      <BodyFrame document={document} title={subject} />
    </article>
  );
}

function SourceView({ id, header, props }: { id: number; header: LoadedMessage["header"] | undefined; props: ReadingPaneProps }) {
  const { locale } = props;
  const t = (key: string) => translate(locale, key);
  const raw = useLoaded(id, (messageId) => props.source.loadRaw(messageId, SOURCE_LIMIT_BYTES));
  const [copied, setCopied] = useState(false);
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  useEffect(() => {
    if (raw?.failed) props.onError(t("viewer.noticeReadErrorTitle"), readErrorText(locale));
  }, [raw?.failed]);
  if (!raw || (!raw.value && !raw.failed)) return <p>{t("viewer.loadingMessage")}</p>;
  if (!raw.value) return <p data-testid="reader-failed">{readErrorText(locale)}</p>;
  const text = new TextDecoder().decode(raw.value.bytes);
  const copy = async () => {
    if (await props.copyText(text)) setCopied(true);
    else props.onError(t("viewer.noticeCopyFailedTitle"), t("viewer.noticeCopyFailedText"));
  };
  const saveEml = async () => {
    setSaving(true);
    try {
      const bytes = raw.value!.truncated ? (await props.source.loadRaw(id)).bytes : raw.value!.bytes;
      await props.saveFile(sourceFileName(header?.subject ?? "", header?.date ?? 0, t("viewer.sourceFileBase")), bytes, "message/rfc822");
    } catch {
      props.onError(t("viewer.noticeReadErrorTitle"), readErrorText(locale));
    } finally {
      setSaving(false);
    }
  };
  return (
    <section className="flex flex-col gap-2" data-testid="reader-source">
      {raw.value.generated && <p className="notice notice-info">{t("viewer.sourceGenerated")}</p>}
      <div className="flex gap-2">
        <button type="button" className="btn-secondary" aria-live="polite" onClick={() => void copy()}>{t(copied ? "viewer.sourceCopied" : "viewer.sourceCopy")}</button>
        <button type="button" className="btn-secondary" aria-busy={saving} disabled={saving} onClick={() => void saveEml()}>{t("viewer.sourceSave")}</button>
      </div>
      <pre className="whitespace-pre-wrap text-sm" data-testid="reader-source-text">{text}</pre>
      {raw.value.truncated && <p data-testid="reader-source-truncated">{t("viewer.sourceTruncated")}</p>}
    </section>
  );
}

export function ReadingPane(props: ReadingPaneProps) {
  const { messageId, mode, onMode, locale } = props;
  const t = (key: string) => translate(locale, key);
  const loaded = useLoaded(messageId, (id) => props.source.loadMessage(id));
  useEffect(() => {
    if (loaded?.failed) props.onError(t("viewer.noticeReadErrorTitle"), readErrorText(locale));
  }, [loaded?.failed]);
  if (messageId === null) return <p data-testid="reader-empty">{t("viewer.selectMessage")}</p>;
  return (
    <div className="flex min-w-0 flex-1 flex-col gap-2" data-testid="reader">
      <div role="group" aria-label={t("viewer.readerModeLabel")} className="flex gap-1">
        {(["view", "source"] as const).map((choice) => (
          <button key={choice} type="button" className="btn-secondary" aria-pressed={mode === choice} onClick={() => onMode(choice)}>
            {t(choice === "view" ? "viewer.readerModeView" : "viewer.readerModeSource")}
          </button>
        ))}
      </div>
      {mode === "source" ? (
        <SourceView key={messageId} id={messageId} header={loaded?.value?.header} props={props} />
      ) : loaded?.value ? (
        <MessageView key={messageId} message={loaded.value} props={props} />
      ) : loaded?.failed ? (
        <p data-testid="reader-failed">{readErrorText(locale)}</p>
      ) : (
        <p>{t("viewer.loadingMessage")}</p>
      )}
    </div>
  );
}
