#pragma once
// Tappable picture buttons grouped in a menu: an item shows its selected picture
// while the finger is on it and calls back when the finger lifts on it. The menu
// swallows the touches that begin on one of its enabled items.

#include <functional>
#include <string>

#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"

namespace engine {

class TouchListener;
class Touch;
class MenuItem;

using MenuCallback = std::function<void(MenuItem* sender)>;

class MenuItem : public Node {
  public:
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the callback (if enabled).
    virtual void activate();

  protected:
    MenuItem() = default;

  private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
  public:
    static MenuItemImage* create(const std::string& normalPicture,
                                 const std::string& selectedPicture, MenuCallback callback);

    void selected() override;
    void unselected() override;
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    std::string getDescription() const override;

  protected:
    MenuItemImage() = default;
    bool init(const std::string& normalPicture, const std::string& selectedPicture,
              MenuCallback callback);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
};

class Menu : public Node {
  public:
    // A full-screen menu at (0, 0) in its parent, holding the given items
    // (their positions are in the menu's space).
    template <typename... Items>
    static Menu* create(Items*... items) {
        Menu* m = createAutoreleased<Menu>();
        (m->addChild(items), ...);
        return m;
    }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    ~Menu() override;

  protected:
    Menu() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

  private:
    MenuItem* itemAt(const Vec2& world) const;
    void forgetRemovedItem();

    TouchListener* listener_ = nullptr;
    MenuItem* active_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
