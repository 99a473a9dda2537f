# Counts the coordinates whose degrees-minutes-seconds text is the same in
# tavik's TSV rows (one coordinate each) and in GeoConvert's lines (a
# latitude and a longitude each).
# Usage: awk -f dms_agree.awk TAVIK_TSV GEOCONVERT_OUTPUT
NR == FNR {
    split($0, field, "\t")
    dms[FNR] = field[2]
    next
}
{
    for (i = 1; i <= 2; i++) {
        # "+047* 36' 22.1230\"" reads "47d36'22.1230\"N" in GeoConvert's
        # notation, with three degree digits for longitudes.
        t = dms[2 * (FNR - 1) + i]
        degrees = sprintf(i == 1 ? "%02d" : "%03d", substr(t, 2, 3))
        text = degrees "d" substr(t, 7, 2) "'" substr(t, 11, length(t) - 11) "\""
        positive = i == 1 ? "N" : "E"
        negative = i == 1 ? "S" : "W"
        # tavik gives zero the minus sign; GeoConvert calls it north or east.
        zero = substr(t, 2) ~ /^[0*' .]+"$/
        if ($i == text (substr(t, 1, 1) == "+" || zero ? positive : negative)) agree++
    }
}
END { print agree + 0 }
