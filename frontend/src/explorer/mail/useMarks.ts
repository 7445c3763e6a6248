// The messages the user marked in the mail view, by id; they stay across folders, searches and pages.
import { useState } from "react";

export function useMarks() {
  const [marks, setMarks] = useState<ReadonlySet<number>>(() => new Set());
  const toggleMark = (id: number) =>
    setMarks((known) => {
      const next = new Set(known);
      if (!next.delete(id)) next.add(id);
      return next;
    });
  return { marks, setMarks, toggleMark };
}
