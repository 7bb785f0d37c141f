// Processes forked for a while that must not outlive the program.
#pragma once

namespace plat {

// While one lives on a thread, a process that the thread forks is killed when the thread ends
// (and so when the program is killed), also after it started another program in its place; one
// whose parent went before it could ask for that ends at once. SDL shows a message box in a
// forked child (or in zenity, started the same way), which would otherwise stay on the screen
// after the program, with nobody left to answer it.
class ChildrenEndWithThread {
public:
    ChildrenEndWithThread();
    ~ChildrenEndWithThread();
    ChildrenEndWithThread(const ChildrenEndWithThread&) = delete;
    ChildrenEndWithThread& operator=(const ChildrenEndWithThread&) = delete;
};

} // namespace plat
