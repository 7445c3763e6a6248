import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { translate, type LocaleCode } from "../../core/i18n";
import { failWith, recordInvoke, type Handler } from "../../test/recordingInvoke";
import { DatabaseNotice } from "./DatabaseNotice";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));

const flush = async () => {
  for (let i = 0; i < 4; i++) await act(async () => {});
};
const problem = { damage: "damaged", path: "/home/ana/.local/share/com.korvanta.app/korvanta.db", detail: "file is not a database" };

async function show(handlers: Record<string, Handler>, locale: LocaleCode = "en") {
  appStore.setState({ ...initialFields(), locale });
  const calls = recordInvoke(handlers);
  render(<DatabaseNotice />);
  await flush();
  return calls;
}

beforeEach(() => vi.spyOn(console, "warn").mockImplementation(() => {}));

describe("the notice of a database that cannot be opened", () => {
  it.each([
    ["no problem", null],
    ["an answer of another shape", { damage: 3 }],
    ["a failing question", undefined],
  ])("shows nothing for %s", async (_, answer) => {
    await show({ database_problem: answer === undefined ? failWith("NOT_ALLOWED") : () => answer });
    expect(screen.queryByTestId("database-notice")).toBeNull();
  });

  it.each<LocaleCode>(["en", "de", "zh"])("says in %s what is damaged and where", async (locale) => {
    await show({ database_problem: () => problem }, locale);
    expect(screen.getByTestId("database-problem-text")).toHaveTextContent(translate(locale, "database.damaged", { path: problem.path }));
    expect(screen.getByTestId("database-notice")).toHaveTextContent(problem.detail);
  });

  it("goes on with a new database and names where the old one was kept", async () => {
    const calls = await show({ database_problem: () => problem, start_new_database: () => ({ keptAs: `${problem.path}.bad` }) });
    fireEvent.click(screen.getByTestId("database-start-new"));
    await flush();
    expect(calls.map((c) => c.cmd)).toEqual(["database_problem", "start_new_database"]);
    expect(screen.getByTestId("database-kept-as")).toHaveTextContent(`${problem.path}.bad`);
    fireEvent.click(screen.getByTestId("database-notice-ok"));
    expect(screen.queryByTestId("database-notice")).toBeNull();
  });

  it("keeps the choice open with the reason when a new database cannot be started, and quits on request", async () => {
    const calls = await show({ database_problem: () => problem, start_new_database: failWith("Failed to initialise SQLite database: disk I/O error") });
    fireEvent.click(screen.getByTestId("database-start-new"));
    await flush();
    expect(screen.getByTestId("database-start-failed")).toHaveTextContent("disk I/O error");
    fireEvent.click(screen.getByTestId("database-quit"));
    await flush();
    expect(calls.map((c) => c.cmd)).toEqual(["database_problem", "start_new_database", "database_problem", "confirm_quit"]);
  });
});
