import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Modal, modalStack } from "./Modal";

function Stacked({ onOuter, onInner }: { onOuter: () => void; onInner: () => void }) {
  const [inner, setInner] = useState(true);
  return (
    <>
      <Modal title="Outer" onClose={onOuter}>
        <button>outer button</button>
      </Modal>
      {inner && (
        <Modal title="Inner" top onClose={() => { onInner(); setInner(false); }}>
          <button>inner button</button>
        </Modal>
      )}
    </>
  );
}

function WithOpener() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button onClick={() => setOpen(true)}>open</button>
      {open && (
        <Modal title="Dialog" testId="dlg" onClose={() => setOpen(false)}>
          <button>first</button>
          <input aria-label="middle" />
          <button disabled>disabled</button>
          <button>last</button>
        </Modal>
      )}
    </>
  );
}

describe("Modal", () => {
  it("sends Escape only to the newest of two open dialogs, then to the older one", async () => {
    const user = userEvent.setup();
    const onOuter = vi.fn();
    const onInner = vi.fn();
    render(<Stacked onOuter={onOuter} onInner={onInner} />);
    expect(modalStack).toHaveLength(2);
    act(() => (document.activeElement as HTMLElement).blur());
    await user.keyboard("{Escape}");
    expect(onInner).toHaveBeenCalledTimes(1);
    expect(onOuter).not.toHaveBeenCalled();
    expect(screen.queryByText("Inner")).toBeNull();
    await user.keyboard("{Escape}");
    expect(onOuter).toHaveBeenCalledTimes(1);
    expect(onInner).toHaveBeenCalledTimes(1);
  });

  it("labels the card by its title and puts it on the higher layer with top", () => {
    render(<Stacked onOuter={() => {}} onInner={() => {}} />);
    const inner = screen.getByRole("dialog", { name: "Inner" });
    expect(inner).toHaveAttribute("aria-modal", "true");
    expect(inner.parentElement!.parentElement).toHaveClass("z-[60]");
    expect(screen.getByRole("dialog", { name: "Outer" }).parentElement!.parentElement).toHaveClass("z-50");
  });

  it("keeps Tab inside the card and gives the focus back to the opener", async () => {
    const user = userEvent.setup();
    render(<WithOpener />);
    const opener = screen.getByText("open");
    await user.click(opener);
    expect(screen.getByText("first")).toHaveFocus();
    await user.tab();
    expect(screen.getByLabelText("middle")).toHaveFocus();
    await user.tab();
    expect(screen.getByText("last")).toHaveFocus();
    await user.tab();
    expect(screen.getByText("first")).toHaveFocus();
    await user.tab({ shift: true });
    expect(screen.getByText("last")).toHaveFocus();
    act(() => screen.getByTestId("dlg").focus());
    await user.tab({ shift: true });
    expect(screen.getByText("last")).toHaveFocus();
    act(() => screen.getByTestId("dlg").focus());
    await user.tab();
    expect(screen.getByText("first")).toHaveFocus();
    await user.keyboard("{Escape}");
    expect(screen.queryByTestId("dlg")).toBeNull();
    expect(opener).toHaveFocus();
  });

  it("keeps the focus on a card without focusable elements", async () => {
    const user = userEvent.setup();
    render(<Modal title="Empty" onClose={() => {}}><p>text</p></Modal>);
    const card = screen.getByRole("dialog");
    expect(card).toHaveFocus();
    await user.tab();
    expect(card).toHaveFocus();
  });

  it("ignores Escape during an input-method composition and when a control handled it", () => {
    const onClose = vi.fn();
    render(
      <Modal title="T" onClose={onClose}>
        <input aria-label="field" onKeyDown={(e) => e.key === "Escape" && e.preventDefault()} />
      </Modal>,
    );
    const field = screen.getByLabelText("field");
    fireEvent.keyDown(field, { key: "Escape", keyCode: 229 });
    fireEvent.keyDown(field, { key: "Escape", isComposing: true });
    fireEvent.keyDown(field, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
  });

  it("ignores keys from elements outside the card but takes those from the page body", () => {
    const onClose = vi.fn();
    const outside = document.createElement("input");
    document.body.append(outside);
    render(<Modal title="T" onClose={onClose}><button>b</button></Modal>);
    fireEvent.keyDown(outside, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
    outside.remove();
  });

  it("calls the latest onClose given", () => {
    const first = vi.fn();
    const second = vi.fn();
    const { rerender } = render(<Modal title="T" onClose={first}><button>b</button></Modal>);
    rerender(<Modal title="T" onClose={second}><button>b</button></Modal>);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
  });

  it("leaves the focus alone when the opener was removed meanwhile", () => {
    const opener = document.createElement("button");
    document.body.append(opener);
    opener.focus();
    const { unmount } = render(<Modal title="T" onClose={() => {}}><button>b</button></Modal>);
    opener.remove();
    unmount();
    expect(document.activeElement).toBe(document.body);
  });

  it("does not close or lose the focus on a press on the backdrop", () => {
    const onClose = vi.fn();
    render(<Modal title="T" onClose={onClose}><button>b</button></Modal>);
    const backdrop = screen.getByRole("dialog").parentElement!.parentElement!;
    const press = fireEvent.mouseDown(backdrop);
    expect(press).toBe(false);
    fireEvent.click(backdrop);
    expect(onClose).not.toHaveBeenCalled();
  });
});
