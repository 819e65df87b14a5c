#!/usr/bin/env bash
# Runs start_and_settings.txt through `lumora --headless` and checks what it printed, line by line.
set -euo pipefail
lumora=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$("$lumora" --headless --frame 1080x1920 --seed 1 --script "$here/start_and_settings.txt" 2>/dev/null)
mapfile -t lines <<<"$out"
fail=0
expect() {  # expect LINE-NUMBER TEXT: line N of the output contains TEXT
    if [[ "${lines[$1]}" != *"$2"* ]]; then
        echo "line $1 lacks: $2"
        fail=1
    fi
}
expect 0 '{"frame": 300,'
expect 0 '"type": "File"'
expect 1 '{"frame": 301,'
expect 1 '"type": "StartScene"'
expect 2 '"text": "1 score:0.568182,1"'
expect 3 '"url": "market://details?id=com.brevant.android.Tessaly"'
expect 4 '"type": "StartScene"'
expect 5 '"test1_5": {"type": "bool", "value": false}'
expect 5 '"testCount1_5": {"type": "int", "value": 0}'
expect 5 '"test2_5": {"type": "bool", "value": true}'
expect 5 '"fromMenu": {"type": "int", "value": 0}'
expect 5 '"subjectScore2": {"type": "float", "value": 0.5952381}'
if [[ ${#lines[@]} -ne 6 ]]; then
    echo "expected 6 lines of output, got ${#lines[@]}"
    fail=1
fi
if [[ $fail -ne 0 ]]; then
    printf '%s\n' "$out" | cut -c1-300
    exit 1
fi
echo "1 passed, 0 failed"
