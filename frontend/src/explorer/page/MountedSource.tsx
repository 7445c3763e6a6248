// A resource that lives as long as the page drawn with it: made when the page mounts (a page drawn anew
// gets a new one) and disposed when it goes or the window's page is hidden for good.
import { useEffect, useState, type ReactNode } from "react";

interface MountedSourceProps<T extends { dispose(): void }> {
  make: () => T;
  children: (source: T) => ReactNode;
}

export function MountedSource<T extends { dispose(): void }>({ make, children }: MountedSourceProps<T>) {
  const [source, setSource] = useState<T | null>(null);
  useEffect(() => {
    const made = make();
    const dispose = () => made.dispose();
    setSource(made);
    addEventListener("pagehide", dispose);
    return () => {
      removeEventListener("pagehide", dispose);
      dispose();
    };
  }, [make]);
  return source === null ? null : children(source);
}
