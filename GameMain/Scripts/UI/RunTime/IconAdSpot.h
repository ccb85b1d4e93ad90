#pragma once
// Where the icon ad's card goes while a form is shown, for forms whose own content lies under the
// card's usual place at the screen's left edge: the form's node "IconAdSpot" marks the card's
// place (its top-left corner is the card's), and the form takes the card there while it is shown
// and lets it go when it is covered or closed. A form without the node leaves the card alone.
namespace RunTime {

class GUIForm;

class IconAdSpot {
public:
    static constexpr const char* NodeName = "IconAdSpot";

    // Moves the card onto the form's spot, and gives it back.
    static void Take(GUIForm& form);
    static void Release(GUIForm& form);
};

} // namespace RunTime
