# Sourced by the benchmark sections.  same_outputs "TOOLS" INPUT... extracts
# each input once with every tool and stops the section unless all of them
# made the same files with the same bytes, so that no ratio can come from a
# wrong or partial extraction.  Each tool is a script $OUT/<tool>.sh that
# takes the input's name and extracts into $OUT/x; the first tool's output
# must not be empty.
same_outputs() {
  tools=$1; shift
  for input in "$@"; do
    first=
    for tool in $tools; do
      rm -rf "$OUT/x" "$OUT/same.$tool" && mkdir -p "$OUT/x"
      sh "$OUT/$tool.sh" "$input" >/dev/null 2>&1 || true
      mv "$OUT/x" "$OUT/same.$tool"
      if [ -z "$first" ]; then
        first=$tool
        [ -n "$(ls -A "$OUT/same.$tool")" ] || { echo "$(basename "$0" .sh): $tool extracted nothing from $input"; exit 1; }
      elif ! diff -r -q "$OUT/same.$first" "$OUT/same.$tool" >"$OUT/same.diff" 2>&1; then
        echo "$(basename "$0" .sh): $tool's extraction of $input differs from $first's:"
        head -n 5 "$OUT/same.diff"
        exit 1
      fi
    done
    for tool in $tools; do rm -rf "$OUT/same.$tool"; done
    rm -f "$OUT/same.diff"
  done
  echo "  same files, same bytes from $(echo $tools | sed 's/ /, /g') for: $*"
}
