// Where the focus goes on a new step and when an error appears.
import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useFocusOnShow, useStepFocus } from "./keepInView";

function Step({ step, error = "" }: { step: string; error?: string }) {
  useStepFocus(step);
  const errorBox = useFocusOnShow<HTMLParagraphElement>(error);
  return (
    <main data-testid="wizard-content">
      <h1>{step}</h1>
      <input data-testid="field" />
      {error !== "" && <p ref={errorBox} tabIndex={-1} data-testid="error">{error}</p>}
      <div className="wizard-actions"><button type="button" data-testid="next">Next</button></div>
    </main>
  );
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("the focus on each step", () => {
  it.each([
    ["lost to the page", () => (document.activeElement as HTMLElement | null)?.blur(), true],
    ["left on the button bar", () => screen.getByTestId("next").focus(), true],
    ["on a field the screen focused", () => screen.getByTestId("field").focus(), false],
  ])("goes to the new step's heading when it was %s", (_name, place, toHeading) => {
    const { rerender } = render(<Step step="one" />);
    act(() => void vi.advanceTimersByTime(20));
    place();
    const before = document.activeElement;
    rerender(<Step step="two" />);
    act(() => void vi.advanceTimersByTime(20));
    expect(document.activeElement).toBe(toHeading ? screen.getByRole("heading") : before);
  });

  it("an error that appears, and each new one, takes the focus", () => {
    const { rerender } = render(<Step step="one" />);
    screen.getByTestId("field").focus();
    rerender(<Step step="one" error="Login was not accepted" />);
    expect(document.activeElement).toBe(screen.getByTestId("error"));
    screen.getByTestId("field").focus();
    rerender(<Step step="one" error="The server could not be reached" />);
    expect(document.activeElement).toBe(screen.getByTestId("error"));
  });
});
