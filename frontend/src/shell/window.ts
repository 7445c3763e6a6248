// The page's own window. Each operation acts on the window of the calling page; which window
// that is, the shell knows from the page itself.
import { callShell } from "./bridge";
import { listen, type UnlistenFn } from "./events";

export interface WindowSize {
  width: number;
  height: number;
}

/** Files dragged over or dropped on the window, as the shell reports them. */
export interface DragDropEvent {
  type: "enter" | "over" | "leave" | "drop";
  paths: string[];
  position: { x: number; y: number };
}

const dragDropEvent = "korvanta://drag-drop";

export interface AppWindow {
  setFocus(): Promise<void>;
  close(): Promise<void>;
  setTitle(title: string): Promise<void>;
  title(): Promise<string>;
  innerSize(): Promise<WindowSize>;
  outerSize(): Promise<WindowSize>;
  scaleFactor(): Promise<number>;
  isMaximized(): Promise<boolean>;
  isMinimized(): Promise<boolean>;
  isFullscreen(): Promise<boolean>;
  isFocused(): Promise<boolean>;
  isVisible(): Promise<boolean>;
  isDecorated(): Promise<boolean>;
  isResizable(): Promise<boolean>;
  toggleMaximize(): Promise<void>;
  onDragDropEvent(handler: (event: DragDropEvent) => void): Promise<UnlistenFn>;
}

const currentWindow: AppWindow = {
  setFocus: () => callShell("window:set_focus"),
  close: () => callShell("window:close"),
  setTitle: (title) => callShell("window:set_title", { title }),
  title: () => callShell("window:title"),
  innerSize: () => callShell("window:inner_size"),
  outerSize: () => callShell("window:outer_size"),
  scaleFactor: () => callShell("window:scale_factor"),
  isMaximized: () => callShell("window:is_maximized"),
  isMinimized: () => callShell("window:is_minimized"),
  isFullscreen: () => callShell("window:is_fullscreen"),
  isFocused: () => callShell("window:is_focused"),
  isVisible: () => callShell("window:is_visible"),
  isDecorated: () => callShell("window:is_decorated"),
  isResizable: () => callShell("window:is_resizable"),
  toggleMaximize: () => callShell("window:toggle_maximize"),
  onDragDropEvent: (handler) => listen<DragDropEvent>(dragDropEvent, (event) => handler(event.payload)),
};

export function getCurrentWindow(): AppWindow {
  return currentWindow;
}
