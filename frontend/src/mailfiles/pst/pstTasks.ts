// A task of a PST or OST file as an extract record.
import { bodyText, isTrue, num, optional, str, validDate, type ItemSource } from "./pstItemSource";
import { LID, PID, PSETID } from "../outlook/mapiIds";
import { dateOnly } from "../outlook/itemText";
import type { TaskRecord } from "../outlook/itemRecords";

/** The task record of one item. */
export async function mapTask(source: ItemSource, folderPath: string): Promise<TaskRecord> {
  const fraction = num(await source.named(LID.percentComplete, PSETID.task));
  let percent = fraction === undefined ? undefined : Math.round(Math.min(1, Math.max(0, fraction)) * 100);
  const completed = isTrue(await source.named(LID.taskComplete, PSETID.task)) || num(await source.named(LID.taskStatus, PSETID.task)) === 2 || percent === 100;
  if (completed) percent = 100;
  const importance = num(await source.prop(PID.importance));
  return {
    id: `t${source.nodeId}`,
    title: str(await source.prop(PID.subject)),
    completed,
    categories: await source.categories(),
    folder: folderPath,
    ...optional("description", await bodyText(source)),
    ...optional("due", dateOnly(validDate(await source.named(LID.taskDueDate, PSETID.task)))),
    ...optional("start", dateOnly(validDate(await source.named(LID.taskStartDate, PSETID.task)))),
    ...(percent === undefined ? {} : { percentComplete: percent }),
    ...(importance === undefined ? {} : { priority: importance === 0 ? "low" : importance >= 2 ? "high" : "normal" }),
  };
}

