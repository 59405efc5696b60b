// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// A clipboard owner that leaves the programs asking it waiting, as a hung one does: it takes the X
// clipboard, prints "ready" and then, depending on the mode, answers
//   silent   nothing at all, not even which formats it holds;
//   formats  which formats it holds (UTF8_STRING among them), but never sends the text;
//   dies     which formats it holds, then starts sending the text in parts (INCR) and exits
//            after the first part.
// It runs until it is killed or another program takes the clipboard.
// usage: stuckclipboard silent|formats|dies

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <string.h>

static void Notify(Display *display, const XSelectionRequestEvent *request, Atom property)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.property = property;
    reply.xselection.time = request->time;
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// Starts an incremental transfer, sends its first part when the requestor asks for it, and gives
// up on the rest.
static void SendFirstPartOnly(Display *display, const XSelectionRequestEvent *request, Atom incr, Atom utf8)
{
    XSelectInput(display, request->requestor, PropertyChangeMask);
    const long announced = 1 << 20;
    XChangeProperty(display, request->requestor, request->property, incr, 32, PropModeReplace,
                    (const unsigned char *)&announced, 1);
    Notify(display, request, request->property);
    for (;;) { // the requestor deletes the property to ask for a part
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify && event.xproperty.window == request->requestor &&
            event.xproperty.atom == request->property && event.xproperty.state == PropertyDelete)
            break;
    }
    static char part[4096];
    for (size_t i = 0; i < sizeof part; ++i)
        part[i] = (i % 2) ? '\t' : '7';
    XChangeProperty(display, request->requestor, request->property, utf8, 8, PropModeReplace,
                    (const unsigned char *)part, (int)sizeof part);
    XFlush(display);
}

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    const int answersFormats = strcmp(mode, "formats") == 0 || strcmp(mode, "dies") == 0;
    if (!answersFormats && strcmp(mode, "silent") != 0) {
        fprintf(stderr, "usage: stuckclipboard silent|formats|dies\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "stuckclipboard: no X display\n");
        return 1;
    }
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);

    // Ownership needs a server time: a property change brings one.
    XSelectInput(display, window, PropertyChangeMask);
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, NULL, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    XSetSelectionOwner(display, clipboard, window, event.xproperty.time);
    if (XGetSelectionOwner(display, clipboard) != window) {
        fprintf(stderr, "stuckclipboard: could not take the clipboard\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);

    for (;;) {
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 0;
        if (event.type != SelectionRequest || !answersFormats)
            continue;
        const XSelectionRequestEvent *request = &event.xselectionrequest;
        if (request->target == targets) {
            const Atom offered[] = {targets, utf8};
            XChangeProperty(display, request->requestor, request->property, XA_ATOM, 32, PropModeReplace,
                            (const unsigned char *)offered, 2);
            Notify(display, request, request->property);
        } else if (request->target == utf8 && strcmp(mode, "dies") == 0) {
            SendFirstPartOnly(display, request, incr, utf8);
            return 0;
        }
    }
}
