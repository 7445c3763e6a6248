// A note of a PST or OST file as an extract record.
import { bodyText, instant, num, optional, str, type ItemSource } from "./pstItemSource";
import { LID, PID, PSETID } from "../outlook/mapiIds";
import type { NoteRecord } from "../outlook/itemRecords";

const NOTE_COLORS = ["blue", "green", "pink", "yellow", "white"];

/** The note record of one item. */
export async function mapNote(source: ItemSource, folderPath: string): Promise<NoteRecord> {
  const body = await bodyText(source);
  const firstLine = body.split("\n").find((l) => l.trim() !== "")?.trim().slice(0, 200);
  const color = num(await source.named(LID.noteColor, PSETID.note));
  return {
    id: `n${source.nodeId}`,
    title: firstLine || str(await source.prop(PID.subject)),
    body,
    categories: await source.categories(),
    folder: folderPath,
    ...optional("color", color === undefined ? undefined : NOTE_COLORS[color]),
    ...optional("created", instant(await source.prop(PID.creationTime))),
    ...optional("modified", instant(await source.prop(PID.lastModificationTime))),
  };
}

