/*
 * Keyboard access to the navigation bar's drop-down panels, after the
 * disclosure navigation pattern. The bar's panels are not Bootstrap's
 * .dropdown-menu, whose keys Bootstrap handles, so the keys are handled here:
 *
 *   on a button      Enter or Space opens or closes its panel, the focus
 *                    staying on the button; Down opens it on its first link,
 *                    Up on its last; Home and End go to the first and last
 *                    button, Left and Right to the previous and next one
 *                    (wrapping), opening its panel when one was open
 *   in a panel       Down and Up walk its links in reading order, wrapping;
 *                    Home and End go to the first and last; Left and Right
 *                    go to the previous and next button and open its panel;
 *                    Escape closes the panel and returns to its button
 *
 * In the folded menu Escape with no panel open folds the menu and returns to
 * its toggle.
 *
 * Each button names its panel (aria-controls) and says whether it is open
 * (aria-expanded) as Bootstrap left it: the site's own code may cancel an
 * opening or a closing. Focus leaving a panel's button and links closes the
 * panel, and the folded menu's toggle says whether the menu is open. Only
 * behaviour is added: the page reads and works as before where scripts do
 * not run.
 */
(function ($) {
    'use strict';

    var KEY = { tab: 9, enter: 13, escape: 27, space: 32, end: 35, home: 36,
                left: 37, up: 38, right: 39, down: 40 };
    var PANEL = '.dropdown-megamenu';

    function itemOf(element) {
        return $(element).closest('.navbar-nav > li');
    }

    function toggleOf($item) {
        return $item.children('a').first();
    }

    function panelOf($item) {
        return $item.children(PANEL).first();
    }

    function hasPanel($item) {
        return panelOf($item).length > 0;
    }

    function isOpen($item) {
        return $item.hasClass('open');
    }

    function linksOf($item) {
        return panelOf($item).find('a[href]').filter(':visible');
    }

    // The top-level items of the bar that holds $item, as they are shown.
    function itemsBeside($item) {
        return $item.parent().children('li').filter(function () {
            return toggleOf($(this)).is(':visible');
        });
    }

    function showState($item) {
        toggleOf($item).attr('aria-expanded', isOpen($item) ? 'true' : 'false');
    }

    // Bootstrap's own toggle keeps its state, events and other panels right;
    // whether the panel opened or closed is read back from it afterwards.
    function setOpen($item, open) {
        if (hasPanel($item) && isOpen($item) !== open) {
            toggleOf($item).dropdown('toggle');
        }
        return isOpen($item) === open;
    }

    function focusLink($item, which) {
        var $links = linksOf($item);
        if ($links.length) {
            $links.eq(which === 'last' ? $links.length - 1 : 0).trigger('focus');
        }
    }

    // The previous or next top-level item of the same bar, wrapping.
    function neighbour($item, step) {
        var $items = itemsBeside($item);
        var index = $items.index($item);
        return $items.eq((index + step + $items.length) % $items.length);
    }

    function focusButton($item) {
        toggleOf($item).trigger('focus');
    }

    function moveAlong($item, step) {
        var wasOpen = isOpen($item);
        var $next = neighbour($item, step);
        setOpen($item, false);
        focusButton($next);
        if (wasOpen) {
            setOpen($next, true);
        }
    }

    function onButtonKey(e) {
        var $item = itemOf(this);
        var $items = itemsBeside($item);
        switch (e.which) {
        case KEY.enter:
        case KEY.space:
            if (!hasPanel($item)) {
                return;  // a plain link: the browser follows it
            }
            setOpen($item, !isOpen($item));
            break;
        case KEY.down:
        case KEY.up:
            if (!hasPanel($item)) {
                return;
            }
            if (setOpen($item, true)) {
                focusLink($item, e.which === KEY.up ? 'last' : 'first');
            }
            break;
        case KEY.home:
            focusButton($items.first());
            break;
        case KEY.end:
            focusButton($items.last());
            break;
        case KEY.escape:
            if (!isOpen($item)) {
                return;
            }
            setOpen($item, false);
            break;
        case KEY.left:
        case KEY.right:
            moveAlong($item, e.which === KEY.left ? -1 : 1);
            break;
        default:
            return;
        }
        // Bootstrap's own key handler would toggle the panel a second time.
        e.preventDefault();
        e.stopPropagation();
    }

    function onPanelKey(e) {
        var $item = itemOf(this);
        var $links = linksOf($item);
        var index = $links.index(e.target);
        switch (e.which) {
        case KEY.down:
            $links.eq((index + 1) % $links.length).trigger('focus');
            break;
        case KEY.up:
            $links.eq((index - 1 + $links.length) % $links.length).trigger('focus');
            break;
        case KEY.home:
            focusLink($item, 'first');
            break;
        case KEY.end:
            focusLink($item, 'last');
            break;
        case KEY.left:
        case KEY.right:
            moveAlong($item, e.which === KEY.left ? -1 : 1);
            break;
        case KEY.escape:
            setOpen($item, false);
            focusButton($item);
            break;
        default:
            return;
        }
        e.preventDefault();
        e.stopPropagation();
    }

    // A press of a mouse button, pen or finger moves the focus before its click
    // arrives. Closing the panel then would move the folded list up under the
    // pointer, and the click would land on whatever came to lie there; the
    // click itself closes the panel through Bootstrap, so a press is left to it.
    var pressing = false;

    function watchPresses() {
        var press = function () { pressing = true; };
        var release = function () { pressing = false; };
        ['pointerdown', 'mousedown', 'touchstart'].forEach(function (type) {
            document.addEventListener(type, press, true);
        });
        // After the click's own handlers, which may move the focus themselves.
        document.addEventListener('click', function () { window.setTimeout(release, 0); }, true);
        // A press that ends in no click (a drag, a scroll) ends at the next key.
        ['pointercancel', 'touchcancel', 'keydown'].forEach(function (type) {
            document.addEventListener(type, release, true);
        });
    }

    // Tab past the last link, Shift+Tab before the first, or a click elsewhere.
    // Where the focus goes is known at once when it goes to an element;
    // otherwise it is looked at once it has settled.
    function onFocusOut(e) {
        if (pressing) {
            return;
        }
        var $item = $(this);
        var closeUnlessInside = function (target) {
            if (isOpen($item) && !$.contains($item[0], target)) {
                setOpen($item, false);
            }
        };
        if (e.relatedTarget) {
            closeUnlessInside(e.relatedTarget);
        } else {
            window.setTimeout(function () { closeUnlessInside(document.activeElement); }, 0);
        }
    }

    // Bootstrap's plug-ins read a toggle's target, parent and address with $()
    // on every click; a page's toggle whose values hold markup is made no
    // toggle, so that no plug-in builds elements out of them.
    function disarmMarkupToggles() {
        $('[data-toggle]').each(function () {
            var toggle = this;
            var markup = ['data-target', 'data-parent', 'href'].some(function (name) {
                return (toggle.getAttribute(name) || '').indexOf('<') >= 0;
            });
            if (markup) {
                toggle.removeAttribute('data-toggle');
            }
        });
    }

    // An id no other element of the page has, from `base`; the same bar may
    // stand on a page twice.
    function uniqueId(base) {
        var id = base;
        for (var n = 2; document.getElementById(id); ++n) {
            id = base + '-' + n;
        }
        return id;
    }

    // Names each panel by an id of its own, for its button's aria-controls.
    function nameElement(element, base) {
        if (!element.id) {
            element.id = uniqueId(base);
        }
        return element.id;
    }

    function prepareButton($item, index) {
        var $toggle = toggleOf($item);
        var bar = $item.closest('[id]').attr('id') || 'navbar';
        $toggle.attr({
            role: 'button',
            'aria-controls': nameElement(panelOf($item)[0], bar + '-panel-' + (index + 1)),
        });
        showState($item);
    }

    // The folded menu a collapse toggle names in data-target
    // (".ID-navbar-collapse"), found inside the element with that ID; the
    // text is never handed to a selector.
    function foldedMenuOf(toggle) {
        var match = /^\.([A-Za-z][\w-]*)-navbar-collapse$/.exec($(toggle).attr('data-target') || '');
        var bar = match && document.getElementById(match[1]);
        var menu = bar && bar.getElementsByClassName(match[1] + '-navbar-collapse')[0];
        return menu && $.contains(bar, toggle) ? $(menu) : $();
    }

    // Bootstrap's collapse finds its toggle by id only; the bar names its
    // menu by class, so the toggle's state is kept here.
    function followFoldedMenu() {
        $('[data-toggle="collapse"]').each(function () {
            var $toggle = $(this);
            var $menu = foldedMenuOf(this);
            if (!$menu.length) {
                return;
            }
            $toggle.attr({
                'aria-expanded': $menu.hasClass('in') ? 'true' : 'false',
                'aria-controls': nameElement($menu[0], $toggle.closest('[id]').attr('id') + '-menu'),
            });
            // Bootstrap writes aria-expanded on the menu too, where a list's
            // container may not carry it; the toggle says it.
            $menu.on('shown.bs.collapse hidden.bs.collapse', function (e) {
                if (e.target === this) {
                    $toggle.attr('aria-expanded', e.type === 'shown' ? 'true' : 'false');
                    $menu.removeAttr('aria-expanded');
                }
            });
            // Escape an open panel has not taken folds the menu again.
            $menu.on('keydown', function (e) {
                if (e.which === KEY.escape && $menu.hasClass('in') && $toggle.is(':visible')) {
                    $menu.collapse('hide');
                    $toggle.trigger('focus');
                    e.preventDefault();
                }
            });
        });
    }

    $(function () {
        disarmMarkupToggles();
        var $items = $('.navbar-nav > li');
        $items.children('a').on('keydown', onButtonKey);
        $items.children(PANEL).on('keydown', 'a', onPanelKey);
        $('.navbar-nav').each(function () {
            $(this).children('li').filter(function () { return hasPanel($(this)); })
                .each(function (index) { prepareButton($(this), index); })
                .on('focusout', onFocusOut)
                .on('shown.bs.dropdown hidden.bs.dropdown', function (e) {
                    if (e.target === this) {
                        showState($(this));
                    }
                });
        });
        followFoldedMenu();
        watchPresses();
    });
}(jQuery));
