# shellcheck shell=bash
# Sourced by the benchmarks of the worker in Node (tools/worker-cli.mjs): moves to the repository's
# root, makes the work folder $work (removed on exit) and builds the worker library into $work/lib.
# Needs the page dependencies (npm ci in frontend/).
cd "$(dirname "${BASH_SOURCE[0]}")/../.." || exit
work=$(mktemp -d)
trap 'rm -rf "$work" 2>/dev/null || true' EXIT
(cd frontend && npx vite build --config build/workerLibrary.config.ts --outDir "$work/lib" --logLevel error)

# Runs the worker CLI on the built library under GNU time, which writes the figures of its format
# (the first argument) to $work/time.
timed_worker_cli() {
  local format=$1
  shift
  /usr/bin/time -f "$format" -o "$work/time" node tools/worker-cli.mjs --library "$work/lib/worker-library.mjs" "$@"
}
