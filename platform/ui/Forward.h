#pragma once

namespace ui {

class Application;
class GestureRecognizer;
class HitTester;
class Screen;
class TapGestureRecognizer;
class View;
class ViewAnimation;
class Window;

} // namespace ui
