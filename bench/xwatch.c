// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

/* Starts a program on the current X display and reports, from outside it, when its first
 * top-level window was mapped and when it had finished painting (the last damage before a quiet
 * period), its peak resident memory at that point and the shared libraries it had loaded.
 * Optionally clicks points of the window with XTest and reports each click's time to the last
 * repaint. Waits on the X connection with select(), so it takes no CPU from the program.
 *
 * usage: xwatch [-q QUIET_MS] [-c X,Y]... [-n CLICKS] [-l] -- PROGRAM [ARGS...]
 * prints: mapped_ms=... painted_ms=... vmhwm_kib=... libs=N [lib list with -l]
 *         then click_ms=... per click (points taken in turn)
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int damage_event_base;

/* Waits for events until no damage has come for quiet_ms after the first one (or give_up_ms
 * passes without any); returns the time of the last damage, or -1. */
static double last_damage_before_quiet(Display *display, double quiet_ms, double give_up_ms)
{
    const double start = now_ms();
    double last = -1;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event_base + XDamageNotify)
                last = now_ms();
        }
        const double t = now_ms();
        const double deadline = last < 0 ? start + give_up_ms : last + quiet_ms;
        if (t >= deadline)
            return last;
        const double wait = deadline - t;
        struct timeval timeout = {(time_t)(wait / 1e3), (suseconds_t)((wait - (time_t)(wait / 1e3) * 1e3) * 1e3)};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &timeout);
    }
}

static long vmhwm_kib(pid_t pid)
{
    char path[64], line[256];
    long kib = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *file = fopen(path, "r");
    if (!file)
        return -1;
    while (fgets(line, sizeof line, file))
        if (sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    fclose(file);
    return kib;
}

static void print_libraries(pid_t pid, int list)
{
    char path[64], line[4096], seen[256][256];
    int count = 0;
    snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE *file = fopen(path, "r");
    if (!file)
        return;
    while (fgets(line, sizeof line, file) && count < 256) {
        const char *name = strrchr(line, '/');
        if (!name || !strstr(name, ".so"))
            continue;
        char base[256];
        snprintf(base, sizeof base, "%s", name + 1);
        base[strcspn(base, "\n")] = 0;
        int known = 0;
        for (int i = 0; i < count && !known; ++i)
            known = strcmp(seen[i], base) == 0;
        if (!known)
            strcpy(seen[count++], base);
    }
    fclose(file);
    printf(" libs=%d", count);
    if (list)
        for (int i = 0; i < count; ++i)
            printf("%s%s", i ? "," : " ", seen[i]);
}

int main(int argc, char **argv)
{
    double quiet_ms = 100;
    int clicks = 0, list = 0, points = 0, point_x[8], point_y[8];
    int opt;
    while ((opt = getopt(argc, argv, "q:c:n:l")) != -1) {
        if (opt == 'q')
            quiet_ms = atof(optarg);
        else if (opt == 'c' && points < 8 && sscanf(optarg, "%d,%d", &point_x[points], &point_y[points]) == 2)
            ++points;
        else if (opt == 'n')
            clicks = atoi(optarg);
        else if (opt == 'l')
            list = 1;
        else
            return fprintf(stderr, "usage: xwatch [-q QUIET_MS] [-c X,Y]... [-n CLICKS] [-l] -- PROGRAM [ARGS...]\n"),
                   2;
    }
    if (optind >= argc)
        return fprintf(stderr, "xwatch: no program given\n"), 2;

    Display *display = XOpenDisplay(NULL);
    int damage_error_base, xtest_event, xtest_error, major, minor;
    if (!display || !XDamageQueryExtension(display, &damage_event_base, &damage_error_base) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor))
        return fprintf(stderr, "xwatch: no X display with DAMAGE and XTEST\n"), 1;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        _exit(127);
    }

    Window window = 0;
    double mapped = -1;
    while (!window) {
        XEvent event;
        XNextEvent(display, &event); /* blocks: no polling */
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            window = event.xmap.window;
            mapped = now_ms();
        }
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XFlush(display);
    double painted = last_damage_before_quiet(display, quiet_ms, 5000);
    const long hwm = vmhwm_kib(pid);
    printf("mapped_ms=%.2f painted_ms=%.2f vmhwm_kib=%ld", mapped - start, painted - start, hwm);
    print_libraries(pid, list);
    printf("\n");

    int window_x = 0, window_y = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &window_x, &window_y, &child);
    for (int i = 0; i < clicks && points > 0; ++i) {
        const int p = i % points;
        XTestFakeMotionEvent(display, -1, window_x + point_x[p], window_y + point_y[p], 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        const double clicked = now_ms();
        const double repainted = last_damage_before_quiet(display, quiet_ms, 2000);
        printf("click_ms=%.3f\n", repainted < 0 ? -1.0 : repainted - clicked);
    }
    fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(display);
    return 0;
}
