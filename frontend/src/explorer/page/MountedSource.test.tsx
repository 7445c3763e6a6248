// The page's resource: one per mounted page, disposed when the page goes.
import { render, screen } from "@testing-library/react";
import { expect, it, vi } from "vitest";
import { MountedSource } from "./MountedSource";

it("makes a resource for each page drawn and disposes it when that page goes", async () => {
  let made = 0;
  const disposed: number[] = [];
  const make = () => {
    const id = ++made;
    return { id, dispose: vi.fn(() => disposed.push(id)) };
  };
  const page = (attempt: number) => (
    <MountedSource key={attempt} make={make}>{(source) => <p>page with {source.id}</p>}</MountedSource>
  );
  const { rerender, unmount } = render(page(1));
  expect(await screen.findByText("page with 1")).toBeInTheDocument();
  rerender(page(2));
  expect(await screen.findByText("page with 2")).toBeInTheDocument();
  expect(disposed).toEqual([1]);
  unmount();
  expect(disposed).toEqual([1, 2]);
});
