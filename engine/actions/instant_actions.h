#pragma once
// Actions that happen at once: show, hide, remove the node, call back.

#include <functional>

#include "engine/actions/action.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;

  protected:
    Show() = default;
    bool init() { return true; }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;

  protected:
    Hide() = default;
    bool init() { return true; }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

// Takes the node out of its parent (stopping its actions, this one included).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void update(float t) override;

  protected:
    RemoveSelf() = default;
    bool init() { return true; }
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> func);
    void update(float t) override;

  protected:
    CallFunc() = default;
    bool init(std::function<void()> func);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    std::function<void()> func_;
};

}  // namespace engine
