#pragma once
// The four sections of the object's style sheet, written one after another
// by GetCSS. The first two describe the collapsed look; the responsive one
// switches to the horizontal bar at the breakpoint; the cues hold for both.

class CPagewrightExtension;
class CStyleWriter;

// Visibility utilities, typography, resets, collapse, caret and the panel.
void WriteBaseSection(const CPagewrightExtension& object, CStyleWriter& out);
// Buttons, bar frame, collapsible area, toggle, collapsed colours, icons, grid.
void WriteNavbarSection(const CPagewrightExtension& object, CStyleWriter& out);
// The three media blocks, with the appearance groups.
void WriteResponsiveSection(const CPagewrightExtension& object, CStyleWriter& out);
// State cues in every layout: the turned caret of an open panel, the ring of
// keyboard focus.
void WriteCueSection(const CPagewrightExtension& object, CStyleWriter& out);
