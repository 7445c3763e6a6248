// The cover laid over a pane while files are dragged over the window: it asks to release them.
export function DropOverlay({ text, testId }: { text: string; testId: string }) {
  return (
    <div className="absolute inset-0 z-20 flex items-center justify-center bg-white/80" data-testid={testId}>
      <p role="status">{text}</p>
    </div>
  );
}
