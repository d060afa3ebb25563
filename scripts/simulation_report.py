#!/usr/bin/python3
"""The balance simulator's report: reads FOLDER/runs.jsonl (written by `arcade-tool simulate`)
and writes FOLDER/report/index.html with its charts as PNG files beside it.

Per level: the distribution of finish times (per setting and bot variant), money over time,
the carried counts of a typical run, the mean waiting time at each station, and, when the runs
hold two settings (A and B), the difference between them.

Needs matplotlib (Debian: python3-matplotlib). Usage: simulation_report.py FOLDER
"""
import html
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"A": "#3b7dd8", "B": "#e07b39"}


def legend(ax, **options):
    """A legend when the chart has labelled artists (a chart of no runs has none)."""
    if ax.get_legend_handles_labels()[0]:
        ax.legend(**options)


def variant_name(run):
    name = "upgrades" if run.get("upgrades") else "no upgrades"
    if abs(run.get("speed", 1.0) - 1.0) > 1e-6:
        name += ", speed x%g" % run["speed"]
    return name


def read_runs(folder):
    runs, bad = [], 0
    with open(os.path.join(folder, "runs.jsonl"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            try:
                runs.append(json.loads(line))
            except json.JSONDecodeError:
                bad += 1
    return runs, bad


def percentile(values, p):
    values = sorted(values)
    if not values:
        return float("nan")
    k = (len(values) - 1) * p
    lo, hi = int(k), min(int(k) + 1, len(values) - 1)
    return values[lo] + (values[hi] - values[lo]) * (k - lo)


def step_values(series, times):
    """The value of a step series (points [t, v]) at each time."""
    out, i, value = [], 0, series[0][1] if series else 0.0
    for t in times:
        while i < len(series) and series[i][0] <= t:
            value = series[i][1]
            i += 1
        out.append(value)
    return out


def bottleneck(runs):
    waits = {}
    for r in runs:
        for s in r.get("stations", []):
            waits[s["name"]] = waits.get(s["name"], 0.0) + s.get("wait_seconds", 0.0)
    if not waits:
        return "", 0.0
    name = max(waits, key=waits.get)
    return name, waits[name] / max(len(runs), 1)


def mean_waits(runs):
    waits = {}
    for r in runs:
        for s in r.get("stations", []):
            key = s["name"]
            waits[key] = waits.get(key, 0.0) + s.get("wait_seconds", 0.0)
    return {k: v / max(len(runs), 1) for k, v in waits.items()}


def chart_finish_times(level, groups, path):
    fig, ax = plt.subplots(figsize=(7, 3.2 + 0.25 * len(groups)))
    labels, data, colours = [], [], []
    for (setting, variant), runs in groups:
        times = [r["seconds"] for r in runs if r.get("finished")]
        if not times:
            continue
        labels.append("%s: %s (%d)" % (setting, variant, len(times)))
        data.append(times)
        colours.append(COLOURS.get(setting, "#888888"))
    if data:
        parts = ax.boxplot(data, vert=False, labels=labels, patch_artist=True, widths=0.5)
        for patch, colour in zip(parts["boxes"], colours):
            patch.set_facecolor(colour)
            patch.set_alpha(0.45)
        for i, times in enumerate(data, start=1):
            ax.scatter(times, [i] * len(times), s=9, color=colours[i - 1], alpha=0.7, zorder=3)
    ax.set_xlabel("finish time (seconds of game time)")
    ax.set_title("Level %d: finish time per setting and bot variant" % level)
    ax.grid(axis="x", alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def chart_money(level, groups, path):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    for (setting, variant), runs in groups:
        colour = COLOURS.get(setting, "#888888")
        style = "-" if "no upgrades" in variant else "--"
        end = max((r["seconds"] for r in runs), default=0.0)
        times = [end * i / 200.0 for i in range(201)]
        curves = []
        for r in runs:
            if r.get("money"):
                values = step_values(r["money"], times)
                curves.append(values)
                ax.plot([t for t in times if t <= r["seconds"]], values[: sum(1 for t in times if t <= r["seconds"])],
                        color=colour, alpha=0.12, linewidth=0.8, linestyle=style)
        if curves:
            median = [statistics.median(c[i] for c in curves) for i in range(len(times))]
            ax.plot(times, median, color=colour, linewidth=2, linestyle=style, label="%s: %s (median)" % (setting, variant))
    ax.set_xlabel("seconds since the level started")
    ax.set_ylabel("money")
    ax.set_title("Level %d: money over time" % level)
    ax.grid(alpha=0.3)
    legend(ax, fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def chart_carried(level, run, path):
    fig, ax = plt.subplots(figsize=(7, 3.2))
    kinds = run.get("kinds") or []
    for k, series in enumerate(run.get("carried", [])):
        if not series or all(v == 0 for _, v in series):
            continue
        xs, ys = [], []
        for (t, v) in series:
            if xs:
                xs.append(t)
                ys.append(ys[-1])
            xs.append(t)
            ys.append(v)
        ax.plot(xs, ys, label=kinds[k] if k < len(kinds) and kinds[k] else "kind %d" % k, linewidth=1.2)
    ax.set_xlabel("seconds since the level started")
    ax.set_ylabel("units carried")
    ax.set_title("Level %d: carried units, the median run (%s, seed %s)" % (level, run.get("setting"), run.get("seed")))
    ax.grid(alpha=0.3)
    legend(ax, fontsize=8, ncol=5)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def chart_waits(level, by_setting, path):
    settings = sorted(by_setting)
    waits = {s: mean_waits(by_setting[s]) for s in settings}
    names = sorted({n for w in waits.values() for n, v in w.items() if v > 0.05},
                   key=lambda n: -max(w.get(n, 0.0) for w in waits.values()))
    fig, ax = plt.subplots(figsize=(7, 1.2 + 0.32 * max(len(names), 1) * len(settings)))
    height = 0.8 / max(len(settings), 1)
    for i, s in enumerate(settings):
        ys = [j + i * height for j in range(len(names))]
        ax.barh(ys, [waits[s].get(n, 0.0) for n in names], height=height, color=COLOURS.get(s, "#888888"),
                label="setting %s" % s)
    ax.set_yticks([j + height * (len(settings) - 1) / 2 for j in range(len(names))])
    ax.set_yticklabels(names)
    ax.invert_yaxis()
    ax.set_xlabel("mean seconds waited per run")
    ax.set_title("Level %d: waiting at each station" % level)
    ax.grid(axis="x", alpha=0.3)
    if len(settings) > 1:
        legend(ax, fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def chart_difference(level, a_runs, b_runs, path):
    fig, (left, right) = plt.subplots(1, 2, figsize=(9, 3.4))
    a = [r["seconds"] for r in a_runs if r.get("finished")]
    b = [r["seconds"] for r in b_runs if r.get("finished")]
    bins = 15
    if a or b:
        lo, hi = min(a + b), max(a + b)
        if hi - lo < 1:
            lo, hi = lo - 1, hi + 1
        edges = [lo + (hi - lo) * i / bins for i in range(bins + 1)]
        left.hist(a, bins=edges, alpha=0.55, color=COLOURS["A"], label="A")
        left.hist(b, bins=edges, alpha=0.55, color=COLOURS["B"], label="B")
    if a and b:
        left.set_title("finish time: B - A = %+.0f s (median)" % (statistics.median(b) - statistics.median(a)), fontsize=10)
    left.set_xlabel("finish time (s)")
    legend(left, fontsize=8)
    wa, wb = mean_waits(a_runs), mean_waits(b_runs)
    names = sorted(set(wa) | set(wb), key=lambda n: -abs(wb.get(n, 0.0) - wa.get(n, 0.0)))
    names = [n for n in names if abs(wb.get(n, 0.0) - wa.get(n, 0.0)) > 0.05][:12]
    deltas = [wb.get(n, 0.0) - wa.get(n, 0.0) for n in names]
    right.barh(range(len(names)), deltas, color=[COLOURS["B"] if d > 0 else COLOURS["A"] for d in deltas])
    right.set_yticks(range(len(names)))
    right.set_yticklabels(names, fontsize=8)
    right.invert_yaxis()
    right.axvline(0, color="black", linewidth=0.8)
    right.set_xlabel("waiting, B - A (mean s per run)")
    fig.suptitle("Level %d: setting B against setting A" % level)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: simulation_report.py FOLDER (the --out folder of arcade-tool simulate)\n")
        return 2
    folder = sys.argv[1]
    try:
        runs, bad = read_runs(folder)
    except OSError as e:
        sys.stderr.write("cannot read the runs: %s\n" % e)
        return 1
    out = os.path.join(folder, "report")
    os.makedirs(out, exist_ok=True)
    sets = {}
    for r in runs:
        sets.setdefault(r.get("setting", "A"), r.get("sets", []))
    levels = sorted({r.get("level", 0) for r in runs})
    rows, sections = [], []
    for level in levels:
        level_runs = [r for r in runs if r.get("level") == level]
        keys = sorted({(r.get("setting", "A"), variant_name(r)) for r in level_runs})
        groups = [(k, [r for r in level_runs if (r.get("setting", "A"), variant_name(r)) == k]) for k in keys]
        for (setting, variant), g in groups:
            times = [r["seconds"] for r in g if r.get("finished")]
            name, wait = bottleneck(g)
            rows.append((level, setting, variant, len(g), len(times),
                         statistics.median(times) if times else None,
                         (percentile(times, 0.1), percentile(times, 0.9)) if times else None,
                         (min(times), max(times)) if times else None, name, wait,
                         sum(1 for r in g if not r.get("ok"))))
        files = []
        chart_finish_times(level, groups, os.path.join(out, "level%d-finish.png" % level))
        files.append("level%d-finish.png" % level)
        chart_money(level, groups, os.path.join(out, "level%d-money.png" % level))
        files.append("level%d-money.png" % level)
        finished = sorted((r for r in level_runs if r.get("finished")), key=lambda r: r["seconds"])
        if finished:
            chart_carried(level, finished[len(finished) // 2], os.path.join(out, "level%d-carried.png" % level))
            files.append("level%d-carried.png" % level)
        by_setting = {}
        for r in level_runs:
            by_setting.setdefault(r.get("setting", "A"), []).append(r)
        chart_waits(level, by_setting, os.path.join(out, "level%d-waiting.png" % level))
        files.append("level%d-waiting.png" % level)
        if "A" in by_setting and "B" in by_setting:
            chart_difference(level, by_setting["A"], by_setting["B"], os.path.join(out, "level%d-difference.png" % level))
            files.append("level%d-difference.png" % level)
        sections.append((level, files))

    def seconds(v):
        return "-" if v is None else "%.0f s" % v

    page = ["<!DOCTYPE html><html><head><meta charset='utf-8'><title>Balance simulation</title>",
            "<style>body{font-family:sans-serif;margin:2em;max-width:980px}table{border-collapse:collapse}"
            "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#eee}"
            "td.l{text-align:left}img{max-width:100%;margin:0.5em 0}</style></head><body>",
            "<h1>Balance simulation</h1>",
            "<p>%d runs from <code>%s</code>%s. Each run plays one level from a fresh save with the player bot; "
            "times are seconds of game time. Waiting is time at a giver whose pile was empty, and the felling "
            "of harvestables.</p>" % (len(runs), html.escape(os.path.abspath(folder)),
                                      (", %d unreadable lines" % bad) if bad else "")]
    for s in sorted(sets):
        page.append("<p>Setting <b>%s</b>: %s</p>" % (
            s, html.escape("; ".join(sets[s])) if sets[s] else "the shipped content"))
    page.append("<table><tr><th>level</th><th>setting</th><th>bot</th><th>runs</th><th>finished</th>"
                "<th>median</th><th>10%-90%</th><th>min-max</th><th>bottleneck (mean wait)</th><th>failed</th></tr>")
    for (level, setting, variant, n, fin, med, p, mm, name, wait, failed) in rows:
        page.append("<tr><td>%d</td><td class=l>%s</td><td class=l>%s</td><td>%d</td><td>%d</td><td>%s</td>"
                    "<td>%s</td><td>%s</td><td class=l>%s</td><td>%d</td></tr>" % (
                        level, setting, html.escape(variant), n, fin, seconds(med),
                        "-" if p is None else "%s - %s" % (seconds(p[0]), seconds(p[1])),
                        "-" if mm is None else "%s - %s" % (seconds(mm[0]), seconds(mm[1])),
                        html.escape(name) + (" (%.0f s)" % wait if name else ""), failed))
    page.append("</table>")
    for level, files in sections:
        page.append("<h2>Level %d</h2>" % level)
        carried = {}
        for r in runs:
            if r.get("level") == level:
                for c in r.get("carriers", []):
                    carried[c["name"]] = carried.get(c["name"], 0) + c.get("picked_up", 0)
        total = sum(carried.values())
        if total:
            page.append("<p>Units picked up, by carrier: %s</p>" % ", ".join(
                "%s %.0f%%" % (html.escape(name), 100.0 * n / total) for name, n in sorted(carried.items())))
        for f in files:
            page.append("<img src='%s' alt='%s'>" % (f, f))
    page.append("</body></html>")
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
