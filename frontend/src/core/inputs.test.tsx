import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { PasswordField } from "./PasswordField";
import { SearchableSelect, visibleOptions, type SelectOption } from "./SearchableSelect";

const options: SelectOption[] = [
  { value: "de", label: "Germany", description: "Europe" },
  { value: "fr", label: "France", description: "Europe" },
];
const extras: SelectOption[] = [
  { value: "fr", label: "France again" },
  { value: "nz", label: "New Zealand", description: "Oceania" },
];

describe("visibleOptions", () => {
  it.each<[string, string[]]>([
    ["", ["de", "fr"]],
    ["  ", ["de", "fr"]],
    ["EUROPE", ["de", "fr"]],
    ["zeal", ["nz"]],
    ["oceania", ["nz"]],
    ["again", []],
    ["xyz", []],
  ])("search %j shows %j", (search, values) => {
    expect(visibleOptions(options, extras, search).map((o) => o.value)).toEqual(values);
  });
});

describe("SearchableSelect", () => {
  function Chooser({ initial = "", onChange = () => {} }: { initial?: string; onChange?: (v: string) => void }) {
    const [value, setValue] = useState(initial);
    return (
      <SearchableSelect
        options={options}
        searchableExtras={extras}
        value={value}
        placeholder="Pick one"
        searchPlaceholder="Search"
        onChange={(v) => { setValue(v); onChange(v); }}
      />
    );
  }

  it("shows the placeholder in the muted colour when no entry has the value", () => {
    render(<Chooser initial="xx" />);
    const text = screen.getByText("Pick one");
    expect(text.className).toContain("--app-muted");
  });

  it("finds an extra only while searching, shows — for no match, and picks by click", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Chooser onChange={onChange} />);
    const trigger = screen.getByRole("button", { name: "Pick one" });
    await user.click(trigger);
    expect(trigger).toHaveAttribute("aria-expanded", "true");
    const search = screen.getByPlaceholderText("Search");
    await user.type(search, "zea");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["New ZealandOceania"]);
    await user.clear(search);
    expect(screen.queryByText("New Zealand")).toBeNull();
    await user.type(search, "qqq");
    expect(screen.getByText("—")).toBeInTheDocument();
    expect(onChange).not.toHaveBeenCalled();
    await user.clear(search);
    await user.click(screen.getByText("France"));
    expect(onChange).toHaveBeenCalledWith("fr");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(screen.getByRole("button", { name: "France" })).toBeInTheDocument();
  });

  it("works by keyboard as a listbox: arrows, Home, End and a typed letter move the active entry, Enter chooses", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    const many: SelectOption[] = ["Anna", "Bert", "Cleo", "Dora"].map((name) => ({ value: name.toLowerCase(), label: name }));
    render(<SearchableSelect options={many} value="" placeholder="Pick one" onChange={onChange} />);
    const trigger = screen.getByRole("button", { name: "Pick one" });
    trigger.focus();
    await user.keyboard("{ArrowDown}");
    const search = await screen.findByRole("combobox");
    await vi.waitFor(() => expect(search).toHaveFocus());
    const active = () => document.getElementById(screen.getByRole("combobox").getAttribute("aria-activedescendant") ?? "")?.textContent;
    expect(active()).toBe("Anna");
    const walk: [string, string][] = [["{ArrowDown}", "Bert"], ["{ArrowDown}", "Cleo"], ["{ArrowUp}", "Bert"], ["{End}", "Dora"],
      ["{ArrowDown}", "Dora"], ["{Home}", "Anna"], ["{ArrowUp}", "Anna"]];
    for (const [key, name] of walk) {
      await user.keyboard(key);
      expect(active(), key).toBe(name);
    }
    await user.keyboard("{ArrowDown}{ArrowDown}{Enter}");
    expect(onChange).toHaveBeenCalledWith("cleo");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(trigger).toHaveFocus();
    // a letter typed on the closed list searches and makes the first match active
    await user.keyboard("d");
    await vi.waitFor(() => expect(screen.getByRole("combobox")).toHaveFocus());
    expect(screen.getByRole("combobox")).toHaveValue("d");
    expect(active()).toBe("Dora");
    await user.keyboard("{Escape}");
    expect(trigger).toHaveFocus();
  });

  it("closes on Escape anywhere and on a press outside", async () => {
    const user = userEvent.setup();
    render(<><Chooser /><p>elsewhere</p></>);
    await user.click(screen.getByRole("button", { name: "Pick one" }));
    const escape = fireEvent.keyDown(document.body, { key: "Escape" });
    expect(escape).toBe(false);
    expect(screen.queryByRole("listbox")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Pick one" }));
    await user.click(screen.getByText("elsewhere"));
    expect(screen.queryByRole("listbox")).toBeNull();
  });
});

describe("PasswordField", () => {
  it("starts hidden and switches with its labelled button", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<PasswordField value="secret" onChange={onChange} locale="en" />);
    const input = screen.getByPlaceholderText("Password");
    expect(input).toHaveAttribute("type", "password");
    const toggle = screen.getByRole("button", { name: "Show password" });
    expect(toggle).toHaveAttribute("type", "button");
    await user.click(toggle);
    expect(input).toHaveAttribute("type", "text");
    expect(screen.getByRole("button", { name: "Hide password" })).toBeInTheDocument();
    await user.type(input, "x");
    expect(onChange).toHaveBeenCalledWith("secretx");
  });
});
