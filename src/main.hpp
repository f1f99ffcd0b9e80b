#pragma once

#include <functional>
#include <string>
#include <vector>

namespace marbellow {

struct App;
struct Runtime;

// The platform's callbacks, forwarded to the state stack: load once after the window exists,
// update and draw every frame, resize when the window changes, quit at the end. In developer
// mode with the profiler on, every 100th update prints the profiler's report.
class MainCallbacks {
  public:
    MainCallbacks(App& app, Runtime& runtime) : m_app(app), m_runtime(runtime) {}

    void load();
    void update(double dt);
    void draw();
    void resize(int width, int height);
    void quit();

  private:
    App& m_app;
    Runtime& m_runtime;
};

// What a caller of the program can observe or drive, for tests that run it in-process.
struct ProgramHooks {
    // Called after every frame with the number of frames run so far (the loader's frames among
    // them, drawn or not).
    std::function<void(long long frames)> afterFrame;
};

// The whole program: configuration, window, frames until a quit request, quit. Returns the exit
// status; an error that ends the game is printed (and shown in a box where a display exists).
int runProgram(const std::vector<std::string>& arguments, const ProgramHooks& hooks = {});
int runProgram(int argc, char** argv);

} // namespace marbellow
