// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the red ball's steps from outside the program: reads a rectangle of the X screen every
// two milliseconds or so, follows the left edge of the red ball and notes when it moves.
// Usage: ballclock seconds x y width height
// Prints "median mean steps": the median and the mean time of a one-step move in ms, and how
// many one-step moves were seen; "none" when the ball was not seen moving.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int compare(const void *a, const void *b)
{
    const double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

// The left edge of the ball: the leftmost pure red pixel, when enough of them show a ball.
static int ball_left(XImage *image)
{
    int left = -1, count = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r > 220 && g < 40 && b < 40) {
                ++count;
                if (left < 0 || x < left)
                    left = x;
            }
        }
    return count >= 100 ? left : -1;
}

int main(int argc, char **argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: ballclock seconds x y width height\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "ballclock: no display\n");
        return 2;
    }
    const double seconds = atof(argv[1]);
    const int x = atoi(argv[2]), y = atoi(argv[3]), width = atoi(argv[4]), height = atoi(argv[5]);
    const Window root = DefaultRootWindow(display);
    double *steps = malloc(sizeof(double) * 4096);
    int count = 0, last = -1;
    double lastAt = 0, firstAt = 0, end = now_ms() + seconds * 1000;
    int firstLeft = -1, lastLeft = -1;
    while (now_ms() < end && count < 4096) {
        XImage *image = XGetImage(display, root, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
        const double at = now_ms();
        const int left = image ? ball_left(image) : -1;
        if (image)
            XDestroyImage(image);
        if (left >= 0 && left != last) {
            // One step moves the ball two pixels to the right.
            if (last >= 0 && left - last == 2)
                steps[count++] = at - lastAt;
            if (firstLeft < 0 || left < last) {
                firstLeft = left;
                firstAt = at;
            }
            lastLeft = left;
            lastAt = at;
            last = left;
        }
        // A short rest, so the clock takes little of the processor the game needs.
        const struct timespec rest = {0, 1000000};
        nanosleep(&rest, NULL);
    }
    XCloseDisplay(display);
    if (count < 5 || lastLeft <= firstLeft) {
        printf("none\n");
        return 0;
    }
    const double mean = (lastAt - firstAt) / ((lastLeft - firstLeft) / 2.0);
    qsort(steps, (size_t)count, sizeof steps[0], compare);
    printf("%.2f %.2f %d\n", steps[count / 2], mean, count);
    free(steps);
    return 0;
}
