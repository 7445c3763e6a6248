// The mail view's list column: the page of messages the query gives, or the line that there are none.
import type { CSSProperties } from "react";
import { translate } from "../../core/i18n";
import type { MailSource } from "./mailSession";
import { MessageList } from "./MessageList";
import type { MailQuery } from "./useMailQuery";

interface MailListColumnProps {
  source: MailSource;
  mail: MailQuery;
  locale: string;
  hidden: boolean;
  className: string;
  style: CSSProperties | undefined;
  selectedId: number | null;
  marks: ReadonlySet<number>;
  onSelect: (id: number) => void;
  onToggleMark: (id: number) => void;
}

export function MailListColumn({ source, mail, locale, hidden, className, style, selectedId, marks, onSelect, onToggleMark }: MailListColumnProps) {
  const t = (key: string) => translate(locale, key);
  const { status } = mail;
  // a query over a full text still being read may find more, and one not yet answered over the whole
  // text may too: it is still searching, not done
  const searching = mail.query !== "" && !status.headersOnly && (status.textProgress < 1 || !mail.answered);
  const none = searching
    ? translate(locale, "viewer.stillSearching", { percent: String(Math.round(status.textProgress * 100)) })
    : t(mail.query !== "" ? "viewer.noHits" : "viewer.noMessages");
  return (
    <section aria-label={t("viewer.listLabel")} hidden={hidden} data-testid="mail-list-column" className={className} style={style}>
      {mail.count === 0 && status.indexProgress >= 1 && <p data-testid="mail-empty" className="text-sm">{none}</p>}
      {mail.current && (
        <MessageList
          key={`${mail.listKey}|${mail.pageView.index}`}
          source={source}
          query={mail.listQuery}
          page={mail.pageView}
          changes={mail.changes}
          locale={locale}
          tag={mail.tag}
          selectedId={selectedId}
          marks={marks}
          onSelect={onSelect}
          onToggleMark={onToggleMark}
          onTotal={mail.onTotal}
        />
      )}
    </section>
  );
}
