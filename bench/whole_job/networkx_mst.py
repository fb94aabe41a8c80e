#!/usr/bin/python3
"""The same job as a short script would do it: read a weighted graph, find its
minimum spanning tree with NetworkX (Prim) and save the graph and the tree as
640 x 480 PNG pictures drawn like ours.

Input on stdin: the vertex count on the first line, then one edge a line as
"u v weight" with vertices numbered from 1.
Usage: networkx_mst.py OUTPUT_DIR < graph.txt
"""

import math
import os
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no window
import matplotlib.pyplot as plt
import networkx as nx

WIDTH, HEIGHT, DPI = 640, 480, 100
CYAN, RED, WHITE = "#00aaaa", "#aa0000", "#ffffff"
DISC_RADIUS = 10  # px
RING_MARGIN = 20  # px between the ring and the top and bottom
WIDTH_STRETCH = 1.4


def read_graph(lines):
    count = int(next(lines))
    graph = nx.Graph()
    graph.add_nodes_from(range(1, count + 1))
    for line in lines:
        if line.strip():
            u, v, w = map(int, line.split())
            graph.add_edge(u, v, weight=w)
    return graph


def ellipse_layout(count):
    cx, cy = (WIDTH - 1) // 2, (HEIGHT - 1) // 2
    radius = cy - RING_MARGIN
    return {
        i: (cx + radius * WIDTH_STRETCH * math.cos(2 * math.pi * (i - 1) / count),
            cy + radius * math.sin(2 * math.pi * (i - 1) / count))
        for i in range(1, count + 1)
    }


def save_picture(graph, pos, path):
    fig = plt.figure(figsize=(WIDTH / DPI, HEIGHT / DPI), dpi=DPI, facecolor=CYAN)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_xlim(0, WIDTH - 1)
    ax.set_ylim(HEIGHT - 1, 0)  # y grows downwards, as on the screen
    ax.axis("off")
    disc_points = 2 * DISC_RADIUS * 72 / DPI  # node_size is the disc's area in points squared
    nx.draw_networkx_edges(graph, pos, ax=ax, edge_color=RED, width=0.75)
    nx.draw_networkx_nodes(graph, pos, ax=ax, node_color=WHITE, edgecolors=WHITE, node_size=disc_points**2)
    nx.draw_networkx_labels(graph, pos, ax=ax, font_color=RED, font_size=6)
    fig.savefig(path, dpi=DPI, facecolor=CYAN)
    plt.close(fig)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    graph = read_graph(iter(sys.stdin))
    tree = nx.minimum_spanning_tree(graph, algorithm="prim")
    print("total weight", tree.size(weight="weight"))
    pos = ellipse_layout(graph.number_of_nodes())
    save_picture(graph, pos, os.path.join(out_dir, "picture-1.png"))
    save_picture(tree, pos, os.path.join(out_dir, "picture-2.png"))


if __name__ == "__main__":
    main()
