// The contents of the help and jobs panels, each its own feature.
import type { ComponentType } from "react";

export const panelBodies: Record<"help" | "jobs", ComponentType> = {
  help: () => null,
  jobs: () => null,
};
