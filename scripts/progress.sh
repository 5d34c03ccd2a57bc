# Progress lines for the build scripts: on a terminal one line that
# rewrites itself, elsewhere nothing beyond the step names.

say() {
  finish_progress_line
  echo "guerrero: $*..." >&2
}

progress_on_terminal=false
if [ -t 2 ]; then
  progress_on_terminal=true
fi

finish_progress_line() {
  if [ "${progress_shown:-false}" = true ]; then
    printf '\n' >&2
    progress_shown=false
  fi
}

# Reads cmake --build output; shows its percentage.
show_build_progress() {
  local line
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "$progress_on_terminal" = true ]; then
      printf '\r  %3s%% compilado' "${BASH_REMATCH[1]}" >&2
      progress_shown=true
    fi
  done
  finish_progress_line
}

# Reads CTest output; counts the passing tests and prints the rest.
show_test_progress() {
  local line passed=0
  while IFS= read -r line; do
    if [[ $line =~ ^\ *Start\ +[0-9]+: ]]; then
      continue
    fi
    if [[ $line =~ Test\ +#[0-9]+:\ .*\ Passed ]]; then
      passed=$((passed + 1))
      if [ "$progress_on_terminal" = true ]; then
        printf '\r  %d pruebas pasadas' "$passed" >&2
        progress_shown=true
      fi
      continue
    fi
    finish_progress_line
    printf '%s\n' "$line"
  done
  finish_progress_line
}
