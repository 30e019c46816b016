/*
 * Names the ui classes without defining them, so headers can point to each other's types without
 * circular includes.
 */
#pragma once

namespace ui {

class Application;
class Button;
class Control;
class GestureRecognizer;
class HitTester;
class Label;
class Screen;
class SwipeGestureRecognizer;
class TableView;
class TableViewCell;
class TapGestureRecognizer;
class View;
class ViewAnimation;
class ViewController;
class Window;

} // namespace ui
