"""The chart of a benchmark run: our time over each peer's, per case, with the quartiles.

    /usr/bin/python3 bench/chart.py results.json ratios.png
"""
import json
import sys

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402


def main(source, target):
    with open(source) as f:
        results = json.load(f)
    cases = results['cases']
    names = [c['name'] for c in cases]
    fig, ax = plt.subplots(figsize=(9, 0.32 * len(cases) + 2.0))
    height = 0.38
    for offset, peer, colour in ((-height / 2, 'python', '#8da0cb'),
                                 (height / 2, 'cython', '#fc8d62')):
        medians = [c['ratio'][peer]['median'] for c in cases]
        low = [m - c['ratio'][peer]['q1'] for m, c in zip(medians, cases)]
        high = [c['ratio'][peer]['q3'] - m for m, c in zip(medians, cases)]
        positions = [i + offset for i in range(len(cases))]
        ax.barh(positions, medians, height, xerr=[low, high], color=colour,
                label='ours / %s' % peer, error_kw={'elinewidth': 0.8})
    floors = [(i, c['floor']['over_cython']) for i, c in enumerate(cases)
              if c['kind'] == 'call' and 'floor' in c]
    if floors:
        ax.plot([f for _, f in floors], [i + height / 2 for i, _ in floors], 'k|',
                markersize=9, label='floor / cython (host calls as we make them)')
    floors = [(i, c['floor']['over_python']) for i, c in enumerate(cases)
              if c['kind'] == 'import' and 'floor' in c]
    if floors:
        ax.plot([f for _, f in floors], [i - height / 2 for i, _ in floors], 'kx',
                markersize=6, label='import floor / python (floor module + host calls)')
    ax.axvline(1.0, color='black', linewidth=0.8)
    ax.set_yticks(range(len(cases)))
    ax.set_yticklabels(names, fontsize=8)
    ax.invert_yaxis()
    ax.set_xlabel('our time over the peer\'s (median of the rounds, quartiles as bars); '
                  'below 1 is faster', fontsize=8)
    means = results['geometric_mean']
    if means['cython'] is not None:
        ax.set_title('Geometric mean over the call cases: ours/python %.2f, ours/cython %.2f'
                     % (means['python'], means['cython']), fontsize=9)
    ax.legend(fontsize=8, loc='upper center', bbox_to_anchor=(0.5, -0.07), ncol=3, frameon=False)
    fig.tight_layout()
    fig.savefig(target, dpi=110)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
