#!/usr/bin/env bash
# Plays the start screen and settings journey once with taps and once with keys through `lumora --headless`
# (same seed) and checks that both open the same store page and leave exactly the same records.
set -euo pipefail
lumora=$1
here=$(cd "$(dirname "$0")" && pwd)
taps=$("$lumora" --headless --frame 1080x1920 --seed 1 --script "$here/../start/start_and_settings.txt" 2>/dev/null)
keys=$("$lumora" --headless --frame 1080x1920 --seed 1 --script "$here/start_and_settings_by_keys.txt" 2>/dev/null)
mapfile -t t <<<"$taps"
mapfile -t k <<<"$keys"
fail=0
url='"url": "market://details?id=com.brevant.android.Tessaly"'
if [[ "${k[1]}" != *"$url"* ]]; then
    echo "the keys did not open the second store page: ${k[1]:0:300}"
    fail=1
fi
if [[ "${t[-1]}" != "${k[-1]}" ]]; then
    echo "the records differ"
    echo "taps: ${t[-1]:0:600}"
    echo "keys: ${k[-1]:0:600}"
    fail=1
fi
[[ $fail -eq 0 ]] || exit 1
echo "1 passed, 0 failed"
