#pragma once

namespace modVeltrane {

// Start procedure: fills the name tables and shows the start screen.
void Main();

} // namespace modVeltrane
